#pragma once
#include <glm/vec3.hpp>

namespace Torvin::Base {

// Draws from the engine's global random source (engine::Random), whose one state every caller shares.
class GlobalRandomHelper {
public:
    // +1 when the drawn value is at least 0.5, else -1.
    static float Sign();
    static int SignAsInt();
    // Two draws, in this order: the sign (as Sign()), then a magnitude in [min, max]; the magnitude, signed.
    static float SignedRange(float min, float max);
    // True when the drawn value is strictly above 0.5.
    static bool Bool();
    // Each axis drawn in [min, max] of that axis, in the order x, y, z.
    static glm::vec3 Range(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace Torvin::Base
