/*
 * Binds the listener template to glm::vec3 and Vector3Value, adding no logic.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/Vector3Value.h"

namespace Torvin::Base {

class Vector3ValueListener : public BaseValueListener<glm::vec3, Vector3Value> {
    ENGINE_CLASS(Vector3ValueListener)
};

}  // namespace Torvin::Base
