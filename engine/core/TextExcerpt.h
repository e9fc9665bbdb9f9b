#pragma once
#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace engine
