#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Template.h"
#include "content/templates/BrickLooks.h"
#include "game/Brick.h"

namespace content {

// A brick of the given collider size and colour: its collider on the Brick layer, the studded standard mesh,
// the removable mesh, an animator ("Blocked" shakes, "Free" pops the visual child), the outline and the
// selectable that a tap goes through.
engine::Template<Brick> BrickFab(const glm::vec3& size, const glm::vec4& color, std::shared_ptr<BrickLooks> looks);

}  // namespace content
