/*
 * Plays coin rewards on the counter. A reward launches a burst and names a final total, reported
 * hits raise the shown number step by step, and OnFrame ends the count once no burst is left.
 * Bursts may overlap: they share one list and one count, so the start and end events frame the
 * whole group. The label's swelling runs separately, on its own clock.
 */
#include "game/Ui/CurrencyCounter.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "game/GameFeedback.h"

void CurrencyCounter::OnCreate() {
    explosions.clear();
    // Listeners wired on the template are dropped on purpose: only run-time listeners count.
    OnCountStart = engine::Event<>{};
    OnCountDone = engine::Event<>{};
}

void CurrencyCounter::RewardCoins(const glm::vec3& position, int coinCount, int endTotalAmount) {
    BeginCount(endTotalAmount);
    Launch(position, coinCount);
}

void CurrencyCounter::RewardCoins(const glm::vec3& position, int coinCount) {
    // A coin's worth is the burst's own setting, known once the burst is made.
    const engine::Ref<CurrencyExplosion> burst = Launch(position, coinCount);
    // Coins are valued at the burst's rate: a display of 100 and 5 coins worth 2 each give a total
    // of 110.
    const std::int64_t total = std::int64_t{cachedCoins} + std::int64_t{coinCount} * burst->Value();
    BeginCount(static_cast<int>(static_cast<std::int32_t>(total)));
}

engine::Ref<CurrencyExplosion> CurrencyCounter::Launch(const glm::vec3& position, int coinCount) {
    // The burst becomes a sibling of the counter, or a root object when the counter has no parent.
    engine::SceneObject* parent = transform().parent() ? &transform().parent()->sceneObject() : nullptr;
    engine::Ref<CurrencyExplosion> burst =
        engine::Instantiate(currencyExplosionFab, position, glm::quat(1, 0, 0, 0), parent);
    // Init finds the particle system that Done() and the collision count read, so it must come
    // before the burst enters the list OnFrame checks.
    burst->Init(coinCount);
    explosions.push_back(burst);
    return burst;
}

void CurrencyCounter::OnParticleCollision(engine::ParticleSystem& system, int) {
    // Other particle systems may hit the collider too; those without a CurrencyExplosion are not
    // coins and are ignored.
    const auto* burst = system.GetComponent<CurrencyExplosion>();
    if (!burst) return;
    CountHits(burst->GetCollisionEvents(sceneObject()), burst->Value());
}

void CurrencyCounter::OnFrame() {
    if (explosions.empty()) return;
    // Walking from the back keeps the indexes still to be visited valid after an erase. References
    // to bursts destroyed elsewhere are dropped as well.
    for (std::size_t i = explosions.size(); i-- > 0;) {
        CurrencyExplosion* burst = explosions[i].Get();
        if (!burst || burst->Done()) {
            if (burst) engine::Destroy(burst->sceneObject());
            explosions.erase(explosions.begin() + static_cast<long>(i));
        }
    }
    // Reached only in the frame that removes the last burst, since an empty list returns at the
    // top; the count therefore ends once.
    if (explosions.empty()) EndCount();
}

void CurrencyCounter::OnAfterFrame() {
    if (popAge_ < 0.0 || !text) return;
    // The number swells and settles when coins arrive; only the label, so the counter's collider keeps its size.
    constexpr double kPop = 0.25;
    const double x = std::min(1.0, popAge_ / kPop);
    // Half a sine wave: the scale is 1 at the start, peaks at 1.22 after 0.125 seconds and is back
    // at about 1 after 0.25.
    text->transform().SetLocalScale(glm::vec3(1.0f + 0.22f * static_cast<float>(std::sin(x * 3.14159265358979))));
    // The age is tested after drawing, so the resting scale is applied before the pop switches
    // off.
    popAge_ = x >= 1.0 ? -1.0 : popAge_ + engine::Time::deltaTime();
}

void CurrencyCounter::OnDisable() {
    for (const auto& burst : explosions) {
        if (burst) engine::Destroy(burst->sceneObject());
    }
    explosions.clear();
}

void CurrencyCounter::SetValue(int value) {
    cachedCoins = value;
    text->SetText(std::to_string(value));
}

void CurrencyCounter::BeginCount(int endTotalAmount) {
    // Listeners run before the flag and the new total are set, so IsCounting() is still false
    // inside them.
    if (!isCounting) OnCountStart.Invoke();
    isCounting = true;
    cahcedTotalAfterReward = endTotalAmount;
}

void CurrencyCounter::CountHits(int hits, int coinValue) {
    GameFeedback::CoinsArrived(hits);
    // Each arrival restarts the pop, even in mid-swing; a report of zero hits leaves it alone.
    if (hits > 0) popAge_ = 0.0;
    // The display wraps at the ends of the int range as the balance does, instead of overflowing.
    const std::int64_t shown = std::int64_t{cachedCoins} + std::int64_t{hits} * coinValue;
    SetValue(static_cast<int>(static_cast<std::int32_t>(shown)));
}

void CurrencyCounter::EndCount() {
    SetValue(cahcedTotalAfterReward);
    // Cleared before the event, so a listener that starts another reward from it gets a fresh
    // OnCountStart.
    isCounting = false;
    OnCountDone.Invoke();
}
