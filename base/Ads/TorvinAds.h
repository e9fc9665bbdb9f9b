#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Torvin::Base {

// The advertising service the game talks to, whatever stands behind it. Pacing is either by levels or by
// seconds; the setters store what they are given, unchecked.
class TorvinAds {
public:
    using Callback = std::function<void()>;

    virtual ~TorvinAds() = default;

    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(int level, const std::string& placement, Callback doneCallback) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void SuggestRewardedVideo(const std::string& placement) = 0;
    virtual void ShowRewardVideo(const std::string& placement, Callback successCallback, Callback failCallback) = 0;
    virtual void SetShowsNonRewardAds(bool showAds) { showsNonRewardAds = showAds; }

    void UseLevelBasedISInterval(std::int32_t levels, std::int32_t cooldownFromRV);
    void UseTimeBasedISInterval(std::int32_t seconds, std::int32_t cooldownFromRV);
    void SetISIntervalAndRvCooldown(std::int32_t levels, std::int32_t levelCooldown, std::int32_t second,
                                    std::int32_t secondsCooldown);

    bool ShowsNonRewardAds() const { return showsNonRewardAds; }

    // Raised by a concrete service when a rewarded video becomes ready or stops being ready.
    engine::Event<bool> OnRewardVideoReadyChanged;

    std::int32_t ISIntervalSeconds() const { return iSIntervalSeconds; }
    std::int32_t RVCooldownSeconds() const { return rVCooldownSeconds; }
    std::int32_t ISIntervalLevels() const { return iSIntervalLevels; }
    std::int32_t RVCooldownLevels() const { return rVCooldownLevels; }

protected:
    std::int32_t iSIntervalSeconds = 30;
    std::int32_t rVCooldownSeconds = 30;
    std::int32_t iSIntervalLevels = 0;
    std::int32_t rVCooldownLevels = 1;

private:
    bool showsNonRewardAds = false;
};

}  // namespace Torvin::Base
