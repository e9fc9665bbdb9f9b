#pragma once
#include <glm/vec4.hpp>

namespace Torvin::Base {

class ColorExtensions {
public:
    // color's r, g, b with the alpha of another colour, or with a given alpha (not clamped).
    static glm::vec4 MixWithAlpha(const glm::vec4& color, const glm::vec4& alpha) {
        return {color.r, color.g, color.b, alpha.a};
    }
    static glm::vec4 MixWithAlpha(const glm::vec4& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
};

}  // namespace Torvin::Base
