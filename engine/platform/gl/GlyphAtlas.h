#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

#include "engine/ui/TextAlignment.h"

namespace engine::gl {

// One font baked into a single-channel texture with stb_truetype (printable ASCII and Latin-1), and the
// layout of text in it. The font is found on the system (DejaVu Sans unless told otherwise).
class GlyphAtlas {
public:
    // One glyph's quad: corners in text units (y up) and its texture coordinates.
    struct Quad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    static std::filesystem::path DefaultFontPath();

    // Reads and bakes the font, and uploads the atlas. Throws std::runtime_error when the file cannot be read
    // or is not a font.
    explicit GlyphAtlas(const std::filesystem::path& fontPath);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }

    // Lays out UTF-8 text (lines split at '\n') with glyphs `size` units high (ascent to descent), placed by
    // `alignment` in the box [boxMin, boxMax]; a zero-size box places the text around its point. Appends to
    // `out`.
    void Layout(std::string_view text, float size, TextAlignment alignment, glm::vec2 boxMin, glm::vec2 boxMax,
                std::vector<Quad>& out) const;
    // Width of one line in units of `size`.
    float LineWidth(std::string_view line, float size) const;

private:
    struct Glyph {
        bool present = false;
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // baked pixels from the pen, y down
        float advance = 0.0f;
    };
    const Glyph* Find(char32_t c) const;

    static constexpr int kAtlasSize = 2048;
    static constexpr float kBakeHeight = 64.0f;
    GLuint texture_ = 0;
    std::vector<Glyph> glyphs_;  // by code point, 0..255
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;  // baked pixels
};

}  // namespace engine::gl
