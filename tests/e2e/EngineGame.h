#pragma once
#include <gtest/gtest.h>

#include "content/GameOptions.h"
#include "content/GameSetup.h"
#include "e2e/SimRun.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/Brick.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "support/TestWorld.h"

namespace e2e {

// The whole game in this process, started the way the sim starts it, on the levels and save of a scratch folder.
struct EngineGame : testing_support::TestWorld {
    Scratch scratch;

    // Boots through the boot scene until the first level is up; false if it never came.
    bool Start(content::GameOptions options = {}) {
        options.levelsDir = scratch.levels();
        options.savePath = scratch.save();
        content::StartGame(options);
        for (int i = 0; i < 600 && !content::GameReady(); ++i) Frames(1);
        return content::GameReady();
    }

    static Level& CurrentLevel() {
        return *engine::FindObjectsOfType<LevelMode>().at(0)->CurrentLevel();
    }
    static Brick& BrickNamed(const std::string& id) {
        for (const auto& b : CurrentLevel().PileBricks()) {
            if (b && b->sceneObject().name() == id) return *b;
        }
        throw std::out_of_range("no brick " + id);
    }

    // A finger down and up where the main camera sees the middle of the brick's top face.
    void Tap(const Brick& brick) {
        TapAt(brick.transform().TransformPoint(brick.collider->center() +
                                               glm::vec3(0.0f, brick.collider->size().y / 2, 0.0f)));
    }
    // A finger down and up where the main camera sees this world point.
    void TapAt(const glm::vec3& world) {
        const glm::vec2 screen(engine::Camera::main()->WorldToScreenPoint(world));
        engine::Input::FeedFingerDown(0, screen);
        Frames(1);
        engine::Input::FeedFingerUp(0, screen);
        Frames(1);
    }
};

}  // namespace e2e
