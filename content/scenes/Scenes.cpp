/*
 * Registers Boot with a single build stage and Main with the list MainSceneStages returns, called
 * once here.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/MainScene.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::Register(kBootScene, {&BuildBootScene});
    engine::SceneManager::Register(kMainScene, MainSceneStages());
}

}  // namespace content
