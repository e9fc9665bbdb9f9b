#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Helpers for text that comes from outside (files, scripts): quoting it in messages, and measuring it before
// anything is built from it.

namespace engine {

// The longest quote of outside input that a message carries.
constexpr std::size_t MaxExcerpt = 80;

// `text` cut to at most MaxExcerpt bytes, ending in "..." when cut: messages about bad input quote it
// without growing with it. The cut never splits a UTF-8 sequence, so a quote of sound text stays sound.
inline std::string Excerpt(std::string_view text) {
    if (text.size() <= MaxExcerpt) return std::string(text);
    std::size_t cut = MaxExcerpt - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// The deepest nesting of arrays and objects in JSON text, counted as a parser meets them (brackets inside
// strings are text), without building anything. Stops counting once past `limit`: the answer is then some
// depth above it.
inline int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
