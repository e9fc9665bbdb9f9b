#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace content {

// The lorry's shapes, in its own frame (its length along x, the cab at +x, the bed's top at kLorryBedTop).
// The main parts (bed, cab, windscreen, tyres) fill the boxes that frame a lorry; the others are details.
struct LorryShapes {
    std::shared_ptr<engine::Mesh> bed;       // the flat bed
    std::shared_ptr<engine::Mesh> bedSides;  // its low sides, and a headboard behind the cab
    std::shared_ptr<engine::Mesh> windscreen;
    std::shared_ptr<engine::Mesh> chassis;  // the dark frame under the bed
    std::shared_ptr<engine::Mesh> cab;      // the cab, painted with the lorry's colour
    std::shared_ptr<engine::Mesh> windows;  // the side windows
    std::shared_ptr<engine::Mesh> lights;   // the headlights
    std::shared_ptr<engine::Mesh> grille;   // the bumper and the grille
    std::shared_ptr<engine::Mesh> tyre;     // a round wheel, its axle along z
    std::shared_ptr<engine::Mesh> hub;      // the hub on a wheel's outer face (+z; turned for the other side)
};

// Made once and shared by every lorry.
const LorryShapes& LorryLookShapes();

// A cylinder of `radius` and `width` round the z axis, centred on the origin.
std::shared_ptr<engine::Mesh> Cylinder(float radius, float width, int segments);

}  // namespace content
