/*
 * Sets the frame rate and fetches the mode controller on waking, so that the first frame can enter
 * the level mode.
 */
#include "game/Main.h"

#include "engine/core/Application.h"
#include "game/LevelMode.h"

void Main::OnAwake() {
    Singleton<Main>::OnAwake();
    engine::Application::SetTargetFrameRate(60);
    gameController = engine::Ref<Torvin::Base::GameModeController>(GetComponent<Torvin::Base::GameModeController>());
}

void Main::OnFirstFrame() { gameController->GoTo<LevelMode>(); }

void Main::NoFunction() { engine::Application::Vibrate(); }
