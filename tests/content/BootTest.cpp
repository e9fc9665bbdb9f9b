/*
 * Starts the game through its boot scene and follows it into the main scene. The fixture registers
 * the scenes and loads the first one; from there the tests step frames and watch the loading bar,
 * the active scene, the current mode and the readiness flag. They also load the main scene a
 * second time and rebuild the level, to see that the first singletons stay and that readiness is
 * withdrawn and given again.
 */
#include <gtest/gtest.h>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/Brick.h"
#include "game/LevelMode.h"
#include "game/LoadScene.h"
#include "game/Main.h"
#include "support/TestWorld.h"

namespace {

struct Boot : ::testing::Test, testing_support::TestWorld {
    Boot() {
        content::RegisterScenes();
        engine::SceneManager::LoadScene(content::kBootScene);
    }
    static LevelMode* CurrentMode() {
        auto main = Main::Instance();
        // Stays null when there is no Main, no controller or no current mode, so callers have to
        // check the result before using it.
        LevelMode* mode = nullptr;
        if (main && main->GameController()) main->GameController()->TryGetCurrentGameMode(mode);
        return mode;
    }
};

}  // namespace

TEST_F(Boot, BootsThroughTheBootSceneIntoMainWhichEntersTheLevelMode) {
    // Fetched while the boot scene is loaded. The reference can tell later that the bar has gone,
    // which the loop below relies on before reading it.
    engine::Ref<engine::Image> bar = engine::FindObjectsOfType<engine::Image>().at(0);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::kBootScene);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    // "Main" is built in stages, one per frame, while the bar fills.
    float filled = bar->fillAmount();
    int frames = 0;
    // The limit of 20 frames turns a load that never ends into a failed check below instead of a
    // hang.
    while (engine::SceneManager::GetActiveScene().name() != content::kMainScene && frames < 20) {
        Frames(1);
        ++frames;
        if (bar.IsPresent()) {
            EXPECT_GE(bar->fillAmount(), filled);
            filled = bar->fillAmount();
        }
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::kMainScene);
    Frames(1);
    EXPECT_FALSE(bar.IsPresent()) << "the boot scene was replaced";
    EXPECT_TRUE(engine::FindObjectsOfType<LoadScene>().empty());
    ASSERT_NE(CurrentMode(), nullptr);
    EXPECT_TRUE(CurrentMode()->sceneObject().activeInHierarchy());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(Boot, ASecondLoadOfMainKeepsTheFirstSingletons) {
    Frames(10);
    engine::Ref<Main> first = Main::Instance();
    LevelMode* mode = CurrentMode();
    ASSERT_TRUE(first);
    ASSERT_NE(mode, nullptr);
    engine::SceneManager::LoadSceneAsync(content::kMainScene);
    Frames(10);
    EXPECT_EQ(Main::Instance().Get(), first.Get());
    EXPECT_EQ(engine::FindObjectsOfType<Main>().size(), 1u);
    // The argument true includes inactive objects, so a leftover mode that was merely switched off
    // would be counted too.
    EXPECT_EQ(engine::FindObjectsOfType<LevelMode>(true).size(), 1u) << "the copy went with its Main";
    EXPECT_EQ(CurrentMode(), mode);
    EXPECT_TRUE(Errors().empty());
}

// Readiness is told, not looked for: it must still turn on exactly when every brick of the level knows its size,
// say nothing while the game is not up yet, and turn off again while a rebuilt level's bricks have not started.
TEST_F(Boot, TheGameIsReadyOnTheFrameEveryBrickOfTheLevelHasStarted) {
    const auto everyBrickStarted = [] {
        engine::Ref<Main> main;
        LevelMode* mode = nullptr;
        // Early frames have no Main yet, so this asks with the Try form and treats its absence as
        // "not started".
        if (!Main::TryGetInstance(main) || !main->GameController()->TryGetCurrentGameMode(mode)) return false;
        if (!mode->CurrentLevel()) return false;
        const auto bricks = mode->CurrentLevel()->sceneObject().GetComponentsInChildren<Brick>(true);
        // A size of zero marks a brick that has not started. The test for an empty list is needed
        // because all_of is true for an empty range.
        return !bricks.empty() && std::ranges::all_of(bricks, [](const Brick* b) { return b->Size() != glm::vec3(0.0f); });
    };
    int frames = 0;
    while (!content::GameReady() && frames < 100) {
        // Checked on every frame before the next step, so readiness may not come late either:
        // bricks that have all started while the flag is still off fail the test.
        EXPECT_FALSE(everyBrickStarted()) << "frame " << frames;
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(content::GameReady());
    EXPECT_TRUE(everyBrickStarted());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    CurrentMode()->BuildSavedLevel();
    EXPECT_FALSE(content::GameReady());
    Frames(1);
    EXPECT_TRUE(content::GameReady());
    EXPECT_TRUE(everyBrickStarted());
}
