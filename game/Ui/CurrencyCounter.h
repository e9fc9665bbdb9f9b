#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleCollisionReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/Ui/CurrencyExplosion.h"

// The number of coins on screen. A reward does not jump the number: coins fly into the counter, each hit adds
// its value, and when the last burst is over the display is set to the exact total the reward named, which
// covers coins that missed.
//
// A burst's coins hit the counter's collider; the particle system reports each hit here.
class CurrencyCounter : public engine::Component, public engine::ParticleCollisionReceiver {
    ENGINE_CLASS(CurrencyCounter)

public:
    // Editor fields: the label that shows the number, the collider the coins hit (not read by the code) and
    // the burst to play.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Collider> collider;
    engine::Template<CurrencyExplosion> currencyExplosionFab;

    // Starts a burst of `coinCount` coins at `position`; the display ends on `endTotalAmount`.
    void RewardCoins(const glm::vec3& position, int coinCount, int endTotalAmount);
    // The same, ending on the display plus the coins' worth.
    void RewardCoins(const glm::vec3& position, int coinCount);

    // Raised when a count starts and when it ends. Made afresh on creation: only listeners added at run time
    // are heard.
    engine::Event<> OnCountStart;
    engine::Event<> OnCountDone;

    // Shows `value` at once, in plain decimal digits.
    void SetValue(int value);

    bool IsCounting() const { return isCounting; }
    // The number on display.
    int CachedCoins() const { return cachedCoins; }
    // The total the display ends on when the count is over: the one named by the latest reward.
    int TotalAfterReward() const { return cahcedTotalAfterReward; }

    // A reward starts (or joins the count under way, which then raises no second OnCountStart); a later
    // reward's total replaces the earlier one's.
    void BeginCount(int endTotalAmount);
    // `hits` coins worth `coinValue` each reached the counter.
    void CountHits(int hits, int coinValue);
    // The last burst is over: the display shows the final total and the count ends.
    void EndCount();

    void OnParticleCollision(engine::ParticleSystem& system, int particleCount) override;

protected:
    void OnAfterFrame() override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Ref<CurrencyExplosion> Launch(const glm::vec3& position, int coinCount);

    std::vector<engine::Ref<CurrencyExplosion>> explosions;
    int cachedCoins = 0;
    double popAge_ = -1.0;  // seconds into the label's pop; below 0 when still
    int cahcedTotalAfterReward = 0;
    bool isCounting = false;
};
