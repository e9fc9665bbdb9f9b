/*
 * Checks that switching sound off still leaves a record of started sounds, while switching
 * vibration off stops both the callback and the count. Both live in static state, so the tests
 * clear what they set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"

TEST(Audio, StartedSoundsAreRecordedInOrderAlsoWithSoundSwitchedOff) {
    const auto a = engine::Audio::Register("test-a", std::vector<float>(10, 0.1f));
    const auto b = engine::Audio::Register("test-b", std::vector<float>(10, 0.1f));
    EXPECT_EQ(engine::Audio::Register("test-a", {}), a) << "a known name keeps its sound";
    engine::Audio::Play(b);
    engine::Audio::SetEnabled(false);
    engine::Audio::Play(a);
    engine::Audio::Play(b);
    engine::Audio::Play(engine::Audio::kNoSound);
    // The last two entries were started while disabled; kNoSound adds none.
    EXPECT_EQ(engine::Audio::Started(), (std::vector<engine::Audio::SoundId>{b, a, b}));
    engine::Audio::ClearStarted();
    EXPECT_TRUE(engine::Audio::Started().empty());
}

TEST(Application, VibrationSwitchedOffReachesNoVibrator) {
    int felt = 0;
    engine::Application::SetVibrator([&] { ++felt; });
    engine::Application::Vibrate();
    engine::Application::SetVibrationEnabled(false);
    engine::Application::Vibrate();
    // The callback refers to the local felt, so it is removed before that goes out of scope.
    engine::Application::SetVibrator(nullptr);
    EXPECT_EQ(felt, 1);
    EXPECT_EQ(engine::Application::vibrationCount(), 1);
}
