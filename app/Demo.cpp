#include "app/Demo.h"

#include <cstdio>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/LevelMode.h"
#include "game/Main.h"

namespace brickhaul {

int RunDemo() {
    engine::Log::SetEcho(true);
    content::RegisterScenes();
    engine::Runtime& runtime = engine::Runtime::Get();
    engine::SceneManager::LoadScene(content::kBootScene);
    std::printf("frame 0: scene \"%s\" loaded\n", engine::SceneManager::GetActiveScene().name().c_str());

    std::string scene = engine::SceneManager::GetActiveScene().name();
    float bar = -1.0f;
    constexpr int kFrameLimit = 600;
    for (int i = 0; i < kFrameLimit; ++i) {
        runtime.Frame(1.0 / 60.0);
        const auto frame = runtime.frameCount();
        for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
            if (image->sceneObject().name() == "ProgressBar" && image->fillAmount() != bar) {
                bar = image->fillAmount();
                std::printf("frame %llu: progress bar at %.2f\n", static_cast<unsigned long long>(frame), bar);
            }
        }
        if (engine::SceneManager::GetActiveScene().name() != scene) {
            scene = engine::SceneManager::GetActiveScene().name();
            std::printf("frame %llu: scene \"%s\" active\n", static_cast<unsigned long long>(frame), scene.c_str());
        }
        LevelMode* mode = nullptr;
        const auto mains = engine::FindObjectsOfType<Main>();
        if (!mains.empty() && mains[0]->GameController() && mains[0]->GameController()->TryGetCurrentGameMode(mode)) {
            std::printf("frame %llu: Main asked for %d frames per second and entered %s\n",
                        static_cast<unsigned long long>(frame), engine::Application::targetFrameRate(),
                        std::string(mode->ClassName()).c_str());
            engine::Application::NotifyQuit();
            return 0;
        }
    }
    std::printf("the game mode was not entered within %d frames\n", kFrameLimit);
    return 1;
}

}  // namespace brickhaul
