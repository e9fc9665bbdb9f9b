#pragma once
#include <vector>

#include "engine/core/Scene.h"

namespace content {

// The stages that build "Main", one per frame while it loads.
std::vector<engine::SceneStage> MainSceneStages();

}  // namespace content
