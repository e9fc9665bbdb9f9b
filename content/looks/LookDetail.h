#pragma once
#include "engine/core/Component.h"

namespace content {

// Marks a renderer as a detail of a thing's look that lies on or within its main parts (a lorry's windows,
// lights, hubs, the low sides of its bed): what frames the thing or reports where it is on the screen counts
// the main parts alone, so a detail never moves a camera or a screen box.
class LookDetail : public engine::Component {
    ENGINE_CLASS(LookDetail)
};

}  // namespace content
