#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "content/levels/LevelFile.h"
#include "content/templates/ColourSymbols.h"
#include "engine/render/Material.h"
#include "engine/render/Sun.h"

namespace {

// The renderer lights in linear light and shows sRGB: a colour's share of light, as the screen shows it.
glm::vec3 Linear(const glm::vec3& srgb) { return glm::pow(srgb, glm::vec3(2.2f)); }

// Contrast as the accessibility guidelines reckon it, of two linear colours.
float Contrast(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 weights(0.2126f, 0.7152f, 0.0722f);
    const float la = glm::dot(glm::min(a, glm::vec3(1.0f)), weights) + 0.05f;
    const float lb = glm::dot(glm::min(b, glm::vec3(1.0f)), weights) + 0.05f;
    return std::max(la, lb) / std::min(la, lb);
}

}  // namespace

// Every palette colour's symbol stands out from its brick by at least 3:1 on the brick's top face, in the sun
// and in a shadow (ink and brick lie under the same light), and the lit top reads as the palette's colour.
TEST(ColourSymbols, EverySymbolKeepsThreeToOneAgainstItsBrickInSunAndShade) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 sunlit = engine::Sun::kSkyAmbient + engine::Sun::kColor * glm::dot(up, -engine::Sun::Direction());
    const glm::vec3 shaded = engine::Sun::kSkyAmbient;
    EXPECT_NEAR(glm::dot(sunlit, glm::vec3(1.0f / 3.0f)), 1.0f, 0.1f) << "a lit top face is neither dim nor washed out";
    for (const std::string& name : content::LevelColorNames()) {
        SCOPED_TRACE(name);
        const glm::vec4 colour = content::ParseLevelColor(name).value();
        if (content::SymbolFor(colour) == content::Symbol::None) continue;
        const glm::vec3 ink(content::SymbolInk(colour)->color());
        for (const glm::vec3& light : {sunlit, shaded}) {
            EXPECT_GE(Contrast(Linear(ink) * light, Linear(glm::vec3(colour)) * light), 3.0f)
                << "under light " << light.x << ", " << light.y << ", " << light.z;
        }
    }
}
