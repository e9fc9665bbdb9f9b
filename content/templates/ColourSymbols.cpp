/*
 * Picks a symbol for a colour by its nearest palette entry, and supplies the flat mesh and the
 * contrasting ink to draw it with. SymbolFor's answer goes to SymbolMesh, while SymbolInk works
 * from the colour itself. A mesh starts as outlines of polar points, which Shape cuts into
 * triangles and Build turns into a two-sided mesh. Meshes and inks sit in function statics, made
 * at first use and shared by all callers.
 */
#include "content/templates/ColourSymbols.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/levels/LevelFile.h"

namespace content {
namespace {

// Paired by index with kPaletteSymbols: "green" at 3 gets Square. Reordering one list alone would
// hand colours the wrong symbols.
constexpr std::array<const char*, 8> kPaletteNames = {"red",  "orange", "yellow", "green",
                                                      "cyan", "blue",   "purple", "pink"};
constexpr std::array<Symbol, 8> kPaletteSymbols = {Symbol::Circle, Symbol::Triangle, Symbol::Star,  Symbol::Square,
                                                   Symbol::Ring,   Symbol::Diamond,  Symbol::Cross, Symbol::Hexagon};

// Degrees run from +z towards +x: 0 gives (0, radius), 90 gives (radius, 0), 180 gives (0,
// -radius).
glm::vec2 Polar(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), radius * std::cos(a)};
}

// Filled polygons as triangle lists in the unit square (x, z in -0.5..0.5), both sides facing out.
class Shape {
public:
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { tris_.insert(tris_.end(), {a, b, c}); }
    // The whole outline must be visible from `centre`, or triangles would spill outside it. The
    // modulo joins the last corner back to the first.
    void Fan(const std::vector<glm::vec2>& outline, glm::vec2 centre = glm::vec2(0.0f)) {
        for (std::size_t i = 0; i < outline.size(); ++i) Triangle(centre, outline[i], outline[(i + 1) % outline.size()]);
    }
    // Joins corners of equal index, so both outlines need the same number of corners, starting at
    // the same angle.
    void Band(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner) {
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const std::size_t j = (i + 1) % outer.size();
            Triangle(outer[i], outer[j], inner[j]);
            Triangle(outer[i], inner[j], inner[i]);
        }
    }
    void Rect(glm::vec2 min, glm::vec2 max) {
        Triangle(min, {max.x, min.y}, max);
        Triangle(min, max, {min.x, max.y});
    }
    std::shared_ptr<engine::Mesh> Build(const char* name) const {
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<std::uint32_t> indices;
        for (const float side : {1.0f, -1.0f}) {
            for (std::size_t i = 0; i < tris_.size(); i += 3) {
                // Each face wound by its own geometry, clockwise on the board's (x, z) for the upper one: the face
                // seen from above must be the one lit from above, whichever way a shape listed its corners.
                const glm::vec2 a = tris_[i], b = tris_[i + 1], c = tris_[i + 2];
                // The sign of the 2D cross product tells the turn: (0,0), (0,1), (1,0) gives -1,
                // clockwise, and is kept for the upper face; the lower face takes the corners in
                // reverse.
                const bool clockwise = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f;
                const bool keep = clockwise == (side > 0);
                for (int k = 0; k < 3; ++k) {
                    const glm::vec2 p = tris_[i + (keep ? k : 2 - k)];
                    positions.push_back({p.x, 0.0f, p.y});
                    normals.push_back({0.0f, side, 0.0f});
                    uvs.push_back(p + 0.5f);
                    // Corners are not shared between triangles or sides, as the two faces need
                    // opposite normals; a Rect becomes 12 vertices.
                    indices.push_back(static_cast<std::uint32_t>(indices.size()));
                }
            }
        }
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }

private:
    std::vector<glm::vec2> tris_;
};

std::vector<glm::vec2> Regular(int corners, float radius, float turn = 0.0f) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < corners; ++i) out.push_back(Polar(radius, turn + 360.0f * static_cast<float>(i) / corners));
    return out;
}

std::shared_ptr<engine::Mesh> MakeSymbol(Symbol symbol) {
    Shape s;
    switch (symbol) {
        case Symbol::None: break;
        case Symbol::Circle: s.Fan(Regular(32, 0.46f)); break;
        case Symbol::Triangle: s.Fan(Regular(3, 0.52f, 180.0f), {0.0f, -0.06f}); break;
        case Symbol::Star: {
            std::vector<glm::vec2> outline;
            // Tips at 0.52 alternate with notches at 0.22 every 36 degrees, making five points,
            // the first towards -z.
            for (int i = 0; i < 10; ++i) outline.push_back(Polar(i % 2 ? 0.22f : 0.52f, 180.0f + 36.0f * i));
            s.Fan(outline);
            break;
        }
        case Symbol::Square: s.Rect({-0.4f, -0.4f}, {0.4f, 0.4f}); break;
        case Symbol::Ring: s.Band(Regular(32, 0.48f), Regular(32, 0.26f)); break;
        case Symbol::Diamond: s.Fan(Regular(4, 0.52f)); break;
        case Symbol::Cross:
            // One full bar and two stubs that meet its edges, rather than two crossing bars, so no
            // coplanar triangles overlap in the middle.
            s.Rect({-0.46f, -0.15f}, {0.46f, 0.15f});
            s.Rect({-0.15f, -0.46f}, {-0.15f + 0.3f, -0.15f});
            s.Rect({-0.15f, 0.15f}, {0.15f, 0.46f});
            break;
        case Symbol::Hexagon: s.Fan(Regular(6, 0.48f, 30.0f)); break;
    }
    return s.Build("Symbol");
}

}  // namespace

Symbol SymbolFor(const glm::vec4& colour) {
    Symbol best = Symbol::None;
    // Compared with a squared RGB distance, so the reach is about 0.14: one channel off by 0.1
    // gives 0.01 and matches, off by 0.15 gives 0.0225 and does not. Alpha is ignored, and a tie
    // keeps the earlier palette entry.
    float bestDistance = 0.02f;  // a designer's own "#RRGGBB" far from the palette gets no symbol
    for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
        const auto palette = ParseLevelColor(kPaletteNames[i]);
        if (!palette) continue;
        const glm::vec3 d = glm::vec3(*palette) - glm::vec3(colour);
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = kPaletteSymbols[i];
        }
    }
    return best;
}

std::shared_ptr<engine::Mesh> SymbolMesh(Symbol symbol) {
    static std::array<std::shared_ptr<engine::Mesh>, 9> meshes;
    // The enum's value is the index, so it must stay within 0 to 8; a further symbol needs a
    // larger array.
    auto& mesh = meshes[static_cast<std::size_t>(symbol)];
    if (!mesh) mesh = MakeSymbol(symbol);
    return mesh;
}

std::shared_ptr<engine::Material> SymbolInk(const glm::vec4& colour) {
    static std::shared_ptr<engine::Material> dark, light;
    const float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    // Bright colours get dark ink: pure yellow weighs about 0.93, pure blue about 0.07 and so
    // takes the light one. `ink` is a reference to the chosen static, so filling it below caches
    // the material, and its address tells which colour to set.
    auto& ink = luminance > 0.42f ? dark : light;
    if (!ink) {
        ink = std::make_shared<engine::Material>("SymbolInk", "Standard");
        ink->SetColor(&ink == &dark ? glm::vec4(0.10f, 0.10f, 0.14f, 1.0f) : glm::vec4(0.98f, 0.98f, 0.98f, 1.0f));
        ink->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    }
    return ink;
}

}  // namespace content
