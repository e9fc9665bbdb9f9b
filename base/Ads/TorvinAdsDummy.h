/*
 * Completes each ad inside the call itself: the callback has already run when the method returns,
 * and the fail callback is not used.
 */
#pragma once
#include "base/Ads/TorvinAds.h"

namespace Torvin::Base {

// Shows nothing; every ad "succeeds" at once.
class TorvinAdsDummy : public TorvinAds {
public:
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    // The callback must hold a function, since calling an empty std::function throws.
    void ShowInterstitial(int, const std::string&, Callback doneCallback) override { doneCallback(); }
    bool IsRewardedVideoReady() override { return true; }
    void SuggestRewardedVideo(const std::string&) override {}
    void ShowRewardVideo(const std::string&, Callback successCallback, Callback) override { successCallback(); }
};

}  // namespace Torvin::Base
