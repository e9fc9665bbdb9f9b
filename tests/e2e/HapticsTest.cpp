#include <gtest/gtest.h>

#include "e2e/EngineGame.h"
#include "engine/core/Application.h"

using namespace e2e;

namespace {

struct HapticsCase {
    bool on;
    bool spoil;  // a blue brick onto the red lorry instead of filling it
    int vibrations;
};

struct Haptics : ::testing::TestWithParam<HapticsCase>, EngineGame {
    // Taps the bricks one after another, each given a second to land.
    void TapAll(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            Tap(BrickNamed(id));
            Step(1.0);
        }
    }
};

}  // namespace

TEST_P(Haptics, EveryLandingAFullLorryAndGameOverVibrateUnlessSwitchedOff) {
    const HapticsCase c = GetParam();
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-2, 0.25f, 0}),
                                                          BrickEntry("r2", "red", {0, 0.25f, 0}),
                                                          BrickEntry("r3", "red", {2, 0.25f, 0}),
                                                          BrickEntry("b1", "blue", {0, 0.25f, 3})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    ASSERT_TRUE(Start());
    engine::Application::SetVibrationEnabled(c.on);
    if (c.spoil) TapAll({"r1", "b1"});  // two landings, and the game is over
    else TapAll({"r1", "r2", "r3"});    // three landings, the last fills the lorry
    EXPECT_EQ(engine::Application::vibrationCount(), c.vibrations);
}

INSTANTIATE_TEST_SUITE_P(Switch, Haptics,
                         ::testing::Values(HapticsCase{true, false, 4}, HapticsCase{true, true, 3},
                                           HapticsCase{false, false, 0}),
                         [](const auto& info) {
                             return std::string(info.param.on ? "On" : "Off") + (info.param.spoil ? "GameOver" : "FullLorry");
                         });
