#include "content/GameSetup.h"

#include "content/assets/GameAssets.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/save/SaveFile.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Brick.h"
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
    const auto mains = engine::FindObjectsOfType<Main>();
    LevelMode* mode = nullptr;
    if (mains.empty() || !mains[0]->GameController() || !mains[0]->GameController()->TryGetCurrentGameMode(mode)) {
        return false;
    }
    const engine::Ref<Level> level = mode->CurrentLevel();
    if (!level) return false;
    // A brick reads its size on its first frame and tests itself at the end of that frame.
    for (const Brick* brick : level->sceneObject().GetComponentsInChildren<Brick>(true)) {
        if (brick->Size() == glm::vec3(0.0f)) return false;
    }
    return true;
}

}  // namespace content
