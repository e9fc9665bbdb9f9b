#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

#include "engine/ui/Text.h"
#include "engine/ui/TextAlignment.h"

namespace engine::gl {

// Two fonts baked into one single-channel texture with stb_truetype (printable ASCII and Latin-1 of each), and
// the layout of text in them: the body font, and a rounded display font for titles and numbers. Both are found
// on the system through fontconfig; the body font falls back to the DejaVu Sans file, the display font to the
// body font.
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
    // The rounded display font fontconfig finds; empty when it finds none of the ones we ask for.
    static std::filesystem::path DefaultDisplayFontPath();

    // Reads and bakes the fonts, and uploads the atlas. Throws std::runtime_error when the body font cannot be
    // read or is not a font; a display font that cannot be read is replaced by the body font.
    explicit GlyphAtlas(const std::filesystem::path& fontPath, const std::filesystem::path& displayFontPath = {});
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }

    // Lays out UTF-8 text (lines split at '\n') with glyphs `size` units high (ascent to descent), placed by
    // `alignment` in the box [boxMin, boxMax]; a zero-size box places the text around its point. Appends to
    // `out`.
    void Layout(std::string_view text, float size, TextAlignment alignment, glm::vec2 boxMin, glm::vec2 boxMax,
                std::vector<Quad>& out, FontFace face = FontFace::Body) const;
    // Width of one line in units of `size`.
    float LineWidth(std::string_view line, float size, FontFace face = FontFace::Body) const;

private:
    struct Glyph {
        bool present = false;
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // baked pixels from the pen, y down
        float advance = 0.0f;
    };
    struct Face {
        std::vector<Glyph> glyphs;  // by code point, 0..255
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // baked pixels
    };
    const Glyph* Find(char32_t c, const Face& face) const;
    // Packs one font's glyphs into the atlas being built; false when the file is not a usable font.
    static bool Bake(const std::vector<unsigned char>& file, void* pack, Face& out);
    const Face& FaceOf(FontFace face) const { return faces_[face == FontFace::Display && hasDisplay_ ? 1 : 0]; }

    static constexpr int kAtlasSize = 2048;
    static constexpr float kBakeHeight = 64.0f;
    GLuint texture_ = 0;
    Face faces_[2];
    bool hasDisplay_ = false;
};

}  // namespace engine::gl
