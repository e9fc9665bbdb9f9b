#include "game/Ui/CurrencyCounter.h"

#include <cstdint>
#include <string>

void CurrencyCounter::OnCreate() {
    // Listeners wired on the template are dropped on purpose: only run-time listeners count.
    OnCountStart = engine::Event<>{};
    OnCountDone = engine::Event<>{};
}

void CurrencyCounter::SetValue(int value) {
    cachedCoins = value;
    text->SetText(std::to_string(value));
}

void CurrencyCounter::BeginCount(int endTotalAmount) {
    if (!isCounting) OnCountStart.Invoke();
    isCounting = true;
    cahcedTotalAfterReward = endTotalAmount;
}

void CurrencyCounter::CountHits(int hits, int coinValue) {
    // The display wraps at the ends of the int range as the balance does, instead of overflowing.
    const std::int64_t shown = std::int64_t{cachedCoins} + std::int64_t{hits} * coinValue;
    SetValue(static_cast<int>(static_cast<std::int32_t>(shown)));
}

void CurrencyCounter::EndCount() {
    SetValue(cahcedTotalAfterReward);
    isCounting = false;
    OnCountDone.Invoke();
}
