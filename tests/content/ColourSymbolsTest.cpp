#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/levels/LevelFile.h"
#include "content/templates/ColourSymbols.h"
#include "engine/render/Material.h"
#include "engine/render/Sun.h"
#include "support/Contrast.h"

namespace {

// A painted colour as the renderer shows it under `light`: lit in linear light, shown in sRGB.
glm::vec3 Lit(const glm::vec3& painted, const glm::vec3& light) {
    return glm::pow(glm::min(glm::pow(painted, glm::vec3(2.2f)) * light, glm::vec3(1.0f)), glm::vec3(1.0f / 2.2f));
}

}  // namespace

// Under the sun's light every palette symbol still stands out from its brick by 3:1 at least, on the brick's
// top face in the sun and in a shadow (ink and brick lie under the same light), and the lit top reads as the
// palette's own colour rather than dimmed or washed out.
TEST(ColourSymbols, EverySymbolKeepsThreeToOneAgainstItsBrickInSunAndShade) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 sunlit = engine::Sun::kSkyAmbient + engine::Sun::kColor * glm::dot(up, -engine::Sun::Direction());
    const glm::vec3 shaded = engine::Sun::kSkyAmbient;
    EXPECT_NEAR(glm::dot(sunlit, glm::vec3(1.0f / 3.0f)), 1.0f, 0.1f) << "a lit top face keeps its colour";
    for (const std::string& name : content::LevelColorNames()) {
        SCOPED_TRACE(name);
        const glm::vec3 brick(*content::ParseLevelColor(name));
        if (content::SymbolFor(glm::vec4(brick, 1.0f)) == content::Symbol::None) continue;
        const glm::vec3 ink(content::SymbolInk(glm::vec4(brick, 1.0f))->color());
        EXPECT_GE(testing_support::Contrast(Lit(ink, sunlit), Lit(brick, sunlit)), 3.0) << "in the sun";
        EXPECT_GE(testing_support::Contrast(Lit(ink, shaded), Lit(brick, shaded)), 3.0) << "in a shadow";
    }
}
