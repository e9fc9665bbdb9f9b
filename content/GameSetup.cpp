#include "content/GameSetup.h"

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
    RegisterScenes();
    engine::SceneManager::LoadScene(kBootScene);
}

bool GameReady() {
    const auto mains = engine::FindObjectsOfType<Main>();
    LevelMode* mode = nullptr;
    return !mains.empty() && mains[0]->GameController() && mains[0]->GameController()->TryGetCurrentGameMode(mode);
}

}  // namespace content
