/*
 * Checks the ads dummy's pacing numbers and callbacks, and the level names the analytics class
 * builds. Each ads test makes its own dummy, so pacing set in one cannot reach another.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/Ads/TorvinAdsDummy.h"
#include "base/Analytics/TorvinAnalyticsDummy.h"

using namespace Torvin::Base;

namespace {

// Compared as a whole, so a setter that leaves a stale number in the other mode fails too: after
// UseLevelBasedISInterval(3, 2) both default 30s must have become 0.
struct Pacing {
    int isLevels, rvLevels, isSeconds, rvSeconds;
    bool operator==(const Pacing&) const = default;
};
Pacing Of(const TorvinAds& ads) {
    return {ads.ISIntervalLevels(), ads.RVCooldownLevels(), ads.ISIntervalSeconds(), ads.RVCooldownSeconds()};
}

}  // namespace

TEST(Ads, PacingStartsAtItsDefaultsAndEachSetterLeavesOneMode) {
    TorvinAdsDummy ads;
    EXPECT_EQ(Of(ads), (Pacing{0, 1, 30, 30}));
    EXPECT_FALSE(ads.ShowsNonRewardAds());
    ads.UseLevelBasedISInterval(3, 2);
    EXPECT_EQ(Of(ads), (Pacing{3, 2, 0, 0}));
    ads.UseTimeBasedISInterval(60, 45);
    EXPECT_EQ(Of(ads), (Pacing{0, 0, 60, 45}));
    // Unlike the two setters above, this one leaves levels and seconds set together.
    ads.SetISIntervalAndRvCooldown(2, 1, 90, 30);
    EXPECT_EQ(Of(ads), (Pacing{2, 1, 90, 30}));
    ads.SetShowsNonRewardAds(true);
    EXPECT_TRUE(ads.ShowsNonRewardAds());
}

TEST(Ads, TheDummyCallsBackAtOnceAndNeverFails) {
    TorvinAdsDummy ads;
    int done = 0, success = 0, failed = 0;
    // The count is read right after the call, so a callback put off to a later frame would fail
    // here.
    ads.ShowInterstitial(4, "level_end", [&] { ++done; });
    EXPECT_EQ(done, 1);
    ads.ShowRewardVideo("double", [&] { ++success; }, [&] { ++failed; });
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

TEST(Analytics, LevelToStringIsPlainDecimal) {
    // INT_MIN has no positive counterpart in int, so code that flips the sign before writing
    // digits would overflow. 1000000 shows that no digit grouping creeps in.
    const std::pair<int, const char*> cases[] = {
        {0, "Level_0"}, {12, "Level_12"}, {-3, "Level_-3"}, {1000000, "Level_1000000"}, {INT_MIN, "Level_-2147483648"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(TorvinAnalytics::LevelToString(level), text);
}
