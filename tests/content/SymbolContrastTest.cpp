#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "content/levels/LevelFile.h"
#include "content/templates/ColourSymbols.h"
#include "support/Contrast.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace {

using testing_support::Contrast;

// A colour as the look dims it: blocked bricks step back fully, their symbols to 0.6.
glm::vec3 Dimmed(glm::vec3 c, float dim) {
    const float grey = glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    return glm::mix(c, glm::mix(c, glm::vec3(grey), 0.5f) * 0.66f, dim);
}

// The sign of the winding, seen on the board's (x, z), of the mesh's faces that look up.
std::vector<int> UpFaceWindings(const engine::Mesh& mesh) {
    std::vector<int> signs;
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (n[idx[i]].y < 0.99f) continue;
        const glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        const float cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        if (std::abs(cross) > 1e-9f) signs.push_back(cross > 0 ? 1 : -1);
    }
    return signs;
}

}  // namespace

// Every palette colour's symbol stands out from its own brick by 3:1 at least, on a free brick and on a
// blocked one, and is wound like the top of any other mesh, so that its face seen from above is the lit one.
TEST(SymbolContrast, EverySymbolStandsOutFromItsBrickAndFacesUp) {
    const auto top = UpFaceWindings(*engine::Mesh::Box());
    ASSERT_FALSE(top.empty());
    for (const char* name : {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"}) {
        SCOPED_TRACE(name);
        const glm::vec3 brick(*content::ParseLevelColor(name));
        const glm::vec3 ink(content::SymbolInk(glm::vec4(brick, 1.0f))->color());
        EXPECT_GE(Contrast(brick, ink), 3.0) << "free";
        EXPECT_GE(Contrast(Dimmed(brick, 1.0f), Dimmed(ink, 0.6f)), 3.0) << "blocked";
        const auto symbol = content::SymbolMesh(content::SymbolFor(glm::vec4(brick, 1.0f)));
        ASSERT_NE(symbol, nullptr);
        for (const int sign : UpFaceWindings(*symbol)) ASSERT_EQ(sign, top.front());
    }
}
