#include "base/Math/MiscMath.h"

#include <cmath>
#include <cstdint>

namespace Torvin::Base {
namespace {

// Ties to even without relying on the floating-point environment's rounding mode.
float RoundHalfToEven(float q) {
    const float below = std::floor(q);
    const float fraction = q - below;
    if (fraction > 0.5f) return below + 1.0f;
    if (fraction < 0.5f) return below;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int ToInt(float q) {
    if (std::isnan(q)) return 0;
    if (q >= 2147483648.0f) return INT32_MAX;
    if (q < -2147483648.0f) return INT32_MIN;
    return static_cast<int>(q);
}

// 32-bit integer product that wraps instead of overflowing.
int WrappingProduct(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

glm::quat MiscMath::LookRotation2D(const glm::vec2& direction) {
    // Looking along +Z with up = (x, y, 0) in our left-handed frame is a pure roll about Z.
    if (direction.x == 0.0f && direction.y == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float angle = std::atan2(-direction.x, direction.y);
    return glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
}

float MiscMath::GetShortAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

float MiscMath::RoundTo(float f, float roundTo) { return RoundHalfToEven(f / roundTo) * roundTo; }

int MiscMath::RoundToInt(float f, int roundTo) {
    return WrappingProduct(ToInt(RoundHalfToEven(f / static_cast<float>(roundTo))), roundTo);
}

float MiscMath::FloorTo(float f, float floorTo) { return std::floor(f / floorTo) * floorTo; }

int MiscMath::FloorToInt(float f, int floorTo) {
    return WrappingProduct(ToInt(std::floor(f / static_cast<float>(floorTo))), floorTo);
}

float MiscMath::CeilTo(float f, float ceilTo) { return std::ceil(f / ceilTo) * ceilTo; }

int MiscMath::CeilToInt(float f, int ceilTo) {
    return WrappingProduct(ToInt(std::ceil(f / static_cast<float>(ceilTo))), ceilTo);
}

}  // namespace Torvin::Base
