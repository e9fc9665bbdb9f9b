#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace Torvin::Base {

class MiscMath {
public:
    // The rotation about +Z that turns the local up axis (+Y) onto direction, looking along +Z:
    // (0, 1) is the identity, (1, 0) is -90 degrees, (-1, 0) is +90 degrees, (0, -1) is 180 degrees.
    // A zero direction gives the identity.
    static glm::quat LookRotation2D(const glm::vec2& direction);

    // Folds an angle above 180 down by one turn: [0, 360) comes out in (-180, 180]. Only one turn is taken off,
    // so 540 gives 180, and angles at or below 180 (negative ones too) stay as they are.
    static float GetShortAngle(float angle);

    // Round, floor or ceil f / step and multiply back by step. Rounding takes halves to the even neighbour
    // (12.5 to a step of 5 gives 10, 7.5 gives 10). A negative step turns the direction round.
    // The integer forms multiply in 32-bit integer arithmetic (wrapping on overflow); a quotient that is not a
    // number counts as 0 and one beyond the 32-bit range as the nearest 32-bit integer.
    // A step of 0 is not checked: the float forms then give what IEEE division gives, the integer forms 0.
    static float RoundTo(float f, float roundTo);
    static int RoundToInt(float f, int roundTo);
    static float FloorTo(float f, float floorTo);
    static int FloorToInt(float f, int floorTo);
    static float CeilTo(float f, float ceilTo);
    static int CeilToInt(float f, int ceilTo);
};

}  // namespace Torvin::Base
