#pragma once
#include "engine/core/SceneObject.h"

namespace content {

// The main camera with its driver, at the root of the scene.
void BuildMainCamera();
// The camera system below the level mode: "OneLorryCam" frames the pile, lane 1 and the buy objects;
// "TwoLorryCam" the pile and lanes 1 and 2.
void BuildCameraSystem(engine::SceneObject& levelModeObject);

}  // namespace content
