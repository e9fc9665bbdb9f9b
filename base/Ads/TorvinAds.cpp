/*
 * Both pacing styles go through one setter that overwrites all four fields, so choosing one style
 * clears the other: UseLevelBasedISInterval(3, 1) leaves levels at 3 and 1 and turns both default
 * 30s into 0.
 */
#include "base/Ads/TorvinAds.h"

namespace Torvin::Base {

void TorvinAds::UseLevelBasedISInterval(std::int32_t levels, std::int32_t cooldownFromRV) {
    SetISIntervalAndRvCooldown(levels, cooldownFromRV, 0, 0);
}

void TorvinAds::UseTimeBasedISInterval(std::int32_t seconds, std::int32_t cooldownFromRV) {
    SetISIntervalAndRvCooldown(0, 0, seconds, cooldownFromRV);
}

void TorvinAds::SetISIntervalAndRvCooldown(std::int32_t levels, std::int32_t levelCooldown, std::int32_t second,
                                           std::int32_t secondsCooldown) {
    iSIntervalLevels = levels;
    rVCooldownLevels = levelCooldown;
    iSIntervalSeconds = second;
    rVCooldownSeconds = secondsCooldown;
}

}  // namespace Torvin::Base
