#pragma once
#include "engine/core/SceneObject.h"

namespace content {

// The main camera with its driver, at the root of the scene.
void BuildMainCamera();
// The camera system below the level mode: "OneLorryCam" frames the pile, the open lanes and the buy objects;
// "TwoLorryCam" the pile, every lane and the buy objects.
void BuildCameraSystem(engine::SceneObject& levelModeObject);

}  // namespace content
