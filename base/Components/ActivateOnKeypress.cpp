/*
 * Switches the children and leaves its own object alone, so hiding them does not also switch off
 * the object whose OnFrame polls the key.
 */
#include "base/Components/ActivateOnKeypress.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Torvin::Base {

void ActivateOnKeypress::OnCreate() { SetActive(false); }

void ActivateOnKeypress::OnFrame() {
    if (engine::Input::GetKey(ActivationKey)) SetActive(true);
}

void ActivateOnKeypress::SetActive(bool active) {
    for (engine::Transform* child : transform().children()) child->sceneObject().SetActive(active);
}

}  // namespace Torvin::Base
