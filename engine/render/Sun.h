#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"

namespace engine {

// The scene's one light: a sun far away, a sky above and a ground below that light what the sun does not,
// and the part of the world its shadow map covers.
class Sun {
public:
    // The way its light travels: from over the viewer's left shoulder, about 47 degrees up, so the faces the
    // cameras see are lit and a low box's shadow reaches out to its right, where it shows.
    static glm::vec3 Direction();
    // Linear light. A face turned to the sun and open to the sky gets about 1: a colour lit from the front reads
    // as itself.
    static constexpr glm::vec3 kColor{0.90f, 0.88f, 0.84f};
    static constexpr glm::vec3 kSkyAmbient{0.32f, 0.33f, 0.35f};
    static constexpr glm::vec3 kGroundAmbient{0.22f, 0.20f, 0.17f};

    // The world box whose shadows the map covers: what lies in it casts onto what lies in it. A scene's
    // content sets it when it lays itself out (each level, each screen size); without one the renderer
    // covers whatever casts, frame by frame.
    static void SetShadowArea(const Bounds& area);
    static void ClearShadowArea();
    static std::optional<Bounds> shadowArea();

    // The sun's view and orthographic projection (GL clip space) that hold `area` and the shadows it throws
    // on the plane of its floor (area.min().y): the map's texels go to nothing else.
    static glm::mat4 ShadowViewProjection(const Bounds& area);
};

}  // namespace engine
