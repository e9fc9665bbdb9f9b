/*
 * Bakes the printable characters of up to two fonts into one texture and turns strings into
 * textured quads. The constructor packs both fonts through the same packing context, then uploads
 * the pixels once; from then on the object only reads its tables. Layout() and LineWidth() decode
 * text the same way and look glyphs up through Find(), so a measured width matches what is laid
 * out. Metrics are kept in pixels at the bake height and scaled by size / kBakeHeight when used.
 * The file also holds the search for default fonts through fontconfig.
 */
#include "engine/platform/gl/GlyphAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <stb_truetype.h>

namespace engine::gl {
namespace {

// Decodes one UTF-8 sequence; a broken one reads as '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The unsigned cast matters: where char is signed, bytes from 0x80 up would be negative and
    // fail the comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up just its
    // first byte. Since i moves on with each call, the callers' loops always end.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return U'?';
    // The mask keeps the payload bits of the lead byte: five, four or three for one, two or three
    // extra bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9, an e with an acute
    // accent.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char cc = byte(i++);
        if ((cc & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp;
}

// Yields at least one line, even for empty text, and keeps empty ones: "a\n" gives "a" and "". The
// views point into the text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// The file fontconfig gives for a pattern, when its family is the one asked for (fc-match always answers with
// something); empty when there is no fontconfig (the browser) or no such font.
std::filesystem::path FontconfigFile(const char* pattern, std::string_view family) {
#ifdef __EMSCRIPTEN__
    (void)pattern;
    (void)family;
    return {};
#else
    // The answer has the family on its first line and the file on the second.
    const std::string command = std::string("fc-match -f '%{family}\\n%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) answer += buffer;
    pclose(pipe);
    const std::size_t nl = answer.find('\n');
    // Searches within the family line because it can list several names. With Comfortaa not
    // installed the answer names some other family, and the result is empty.
    if (nl == std::string::npos || answer.substr(0, nl).find(family) == std::string::npos) return {};
    std::filesystem::path file = answer.substr(nl + 1);
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
#endif
}

// A file that cannot be opened reads as empty, which the callers treat like an unusable font.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::filesystem::path GlyphAtlas::DefaultFontPath() {
    // Asks fontconfig first and falls back on a path fixed when the program is built.
    if (auto found = FontconfigFile("DejaVu Sans", "DejaVu Sans"); !found.empty()) return found;
    return BRICKHAUL_DEFAULT_FONT;
}

std::filesystem::path GlyphAtlas::DefaultDisplayFontPath() {
#ifdef BRICKHAUL_DEFAULT_DISPLAY_FONT
    // A build that packs its display font (the browser's, which has no fontconfig to ask).
    return BRICKHAUL_DEFAULT_DISPLAY_FONT;
#endif
    // Rounded faces from Debian's open font packages, in order of preference.
    for (const auto& [pattern, family] : {std::pair{"Comfortaa:bold", "Comfortaa"}, std::pair{"Quicksand:bold", "Quicksand"}}) {
        if (auto found = FontconfigFile(pattern, family); !found.empty()) return found;
    }
    return {};
}

// Adds the glyphs to the shared atlas and records their metrics in `out`. On failure `out` may be
// partly filled, so a caller must not use that face.
bool GlyphAtlas::Bake(const std::vector<unsigned char>& file, void* packContext, Face& out) {
    stbtt_fontinfo info;
    if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) return false;
    // Chosen so that ascent minus descent comes to kBakeHeight pixels; the descent is normally
    // negative. Layout() relies on this for its line heights.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    out.ascent = static_cast<float>(ascent) * scale;
    out.descent = static_cast<float>(descent) * scale;
    out.lineGap = static_cast<float>(lineGap) * scale;

    auto* pack = static_cast<stbtt_pack_context*>(packContext);
    // 32 to 126 are 95 characters and 160 to 255 are 96. The control codes between the two ranges
    // have no glyph.
    std::vector<stbtt_packedchar> ascii(95), latin(96);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakeHeight;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 95;
    ranges[0].chardata_for_range = ascii.data();
    ranges[1].font_size = kBakeHeight;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 96;
    ranges[1].chardata_for_range = latin.data();
    if (!stbtt_PackFontRanges(pack, file.data(), 0, ranges, 2)) return false;

    // Indexed directly by code point; entries not filled below stay absent, and Find() answers
    // them with '?'.
    out.glyphs.assign(256, Glyph{});
    const auto take = [&](const std::vector<stbtt_packedchar>& chars, int first) {
        for (std::size_t k = 0; k < chars.size(); ++k) {
            const stbtt_packedchar& p = chars[k];
            Glyph& g = out.glyphs[static_cast<std::size_t>(first) + k];
            g.present = true;
            // The packed box is in atlas texels, while the offsets and the advance are in pixels
            // at the bake height, with the oversampling already divided out.
            g.uvMin = glm::vec2(p.x0, p.y0) / static_cast<float>(kAtlasSize);
            g.uvMax = glm::vec2(p.x1, p.y1) / static_cast<float>(kAtlasSize);
            g.offsetMin = {p.xoff, p.yoff};
            g.offsetMax = {p.xoff2, p.yoff2};
            g.advance = p.xadvance;
        }
    };
    take(ascii, 32);
    take(latin, 160);
    return true;
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontPath, const std::filesystem::path& displayFontPath) {
    const std::vector<unsigned char> file = ReadFile(fontPath);
    // Everything that throws here comes before the texture is created, so a failed constructor
    // leaves no GL object behind.
    if (file.empty()) throw std::runtime_error("cannot read the font " + fontPath.string());

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    // Two texels of padding between glyphs keep linear filtering from picking up a neighbour's
    // edge.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        throw std::runtime_error("cannot pack the glyph atlas");
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    if (!Bake(file, &pack, faces_[0])) {
        // The packing context owns heap memory, which has to be released before throwing because
        // the destructor of this object will not run.
        stbtt_PackEnd(&pack);
        throw std::runtime_error("not a font, or too big for the glyph atlas: " + fontPath.string());
    }
    // Packed second, into the room the body font leaves. When it cannot be read or does not fit,
    // hasDisplay_ stays false and FaceOf() hands out the body face.
    if (!displayFontPath.empty()) hasDisplay_ = Bake(ReadFile(displayFontPath), &pack, faces_[1]);
    stbtt_PackEnd(&pack);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes. The default alignment of 4 is put back afterwards for other
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Does not return null for a baked face: a character outside the two ranges gets the question
// mark's glyph.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t c, const Face& face) const {
    if (c < face.glyphs.size() && face.glyphs[c].present) return &face.glyphs[c];
    return &face.glyphs['?'];
}

float GlyphAtlas::LineWidth(std::string_view line, float size, FontFace which) const {
    const Face& face = FaceOf(which);
    float pen = 0.0f;
    for (std::size_t i = 0; i < line.size();) pen += Find(NextCodePoint(line, i), face)->advance;
    // Advances are in baked pixels: a sum of 100 at size 32 is 100 * 32 / 64 = 50 units.
    return pen * size / kBakeHeight;
}

void GlyphAtlas::Layout(std::string_view text, float size, TextAlignment alignment, glm::vec2 boxMin,
                        glm::vec2 boxMax, std::vector<Quad>& out, FontFace which) const {
    if (text.empty() || size <= 0.0f) return;
    const Face& face = FaceOf(which);
    const float ascent = face.ascent, descent = face.descent, lineGap = face.lineGap;
    const float k = size / kBakeHeight;
    const std::vector<std::string_view> lines = SplitLines(text);
    const float lineHeight = (ascent - descent + lineGap) * k;
    // The last line adds no line gap. At size 32 with no gap, three lines take 32 + 32 * 2 = 96
    // units.
    const float blockHeight = (ascent - descent) * k + lineHeight * static_cast<float>(lines.size() - 1);

    // Relies on the enum running row by row from the upper left: value 4 gives column 1 and row 1,
    // the very middle.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = 0.0f;
    if (row == 0) top = boxMax.y;
    else if (row == 1) top = (boxMin.y + boxMax.y) * 0.5f + blockHeight * 0.5f;
    else top = boxMin.y + blockHeight;

    float baseline = top - ascent * k;
    for (std::string_view line : lines) {
        const float width = LineWidth(line, size, which);
        float pen = boxMin.x;
        if (column == 1) pen = (boxMin.x + boxMax.x) * 0.5f - width * 0.5f;
        else if (column == 2) pen = boxMax.x - width;
        for (std::size_t i = 0; i < line.size();) {
            const Glyph* g = Find(NextCodePoint(line, i), face);
            // Glyphs without area, such as the space, add no quad but still move the pen.
            if (g->offsetMax.x > g->offsetMin.x) {
                Quad q;
                // Baked offsets run downwards and the text's y upwards, so the glyph's lower edge,
                // offsetMax.y, becomes the quad's minimum. The v coordinates are swapped to match;
                // without that the letters would stand on their heads.
                q.min = {pen + g->offsetMin.x * k, baseline - g->offsetMax.y * k};
                q.max = {pen + g->offsetMax.x * k, baseline - g->offsetMin.y * k};
                q.uvMin = {g->uvMin.x, g->uvMax.y};
                q.uvMax = {g->uvMax.x, g->uvMin.y};
                out.push_back(q);
            }
            pen += g->advance * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine::gl
