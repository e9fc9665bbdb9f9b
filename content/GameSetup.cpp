#include "content/GameSetup.h"

#include "content/assets/GameAssets.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/save/SaveFile.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/LevelMode.h"
#include "game/Main.h"

namespace content {

void StartGame(const GameOptions& options) {
    engine::Random::InitState(options.seed);
    engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    if (options.savePath) engine::SaveFile::SetPathOverride(*options.savePath);
    ConfigureAssets(options);
    RegisterScenes();
    engine::SceneManager::LoadScene(kBootScene);
}

bool GameReady() {
    // Read from what the game keeps anyway (the singleton's slot, the current mode, the level's count of
    // started bricks): callers ask every frame, so this walks no objects.
    engine::Ref<Main> main;
    LevelMode* mode = nullptr;
    if (!Main::TryGetInstance(main) || !main->GameController() ||
        !main->GameController()->TryGetCurrentGameMode(mode)) {
        return false;
    }
    const engine::Ref<Level> level = mode->CurrentLevel();
    return level && level->BricksStarted();
}

}  // namespace content
