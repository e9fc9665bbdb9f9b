#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The number of coins on screen. A reward does not jump the number: coins fly into the counter, each hit adds
// its value, and when the last burst is over the display is set to the exact total the reward named, which
// covers coins that missed.
//
// The coin bursts themselves (the `currencyExplosionFab` template, the running bursts and the counter's
// collider that their particles hit) come with the particle system; they drive a count through BeginCount,
// CountHits and EndCount.
class CurrencyCounter : public engine::Component {
    ENGINE_CLASS(CurrencyCounter)

public:
    // Editor field: the label that shows the number.
    engine::Ref<engine::Text> text;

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

protected:
    void OnCreate() override;

private:
    int cachedCoins = 0;
    int cahcedTotalAfterReward = 0;
    bool isCounting = false;
};
