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

// `text` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD: file names and other outside
// bytes printed where a reader (a terminal, a JSON consumer) expects text.
inline std::string ShowableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = at(i);
        std::size_t length = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                                                                     : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        const unsigned char lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        for (std::size_t k = 1; k < length; ++k) {
            const bool inRange = i + k < text.size() && (k == 1 ? (at(i + k) >= lo && at(i + k) <= hi)
                                                                 : (at(i + k) & 0xC0) == 0x80);
            if (!inRange) length = 0;
        }
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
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
