#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The longest quote of outside input that a message carries.
constexpr std::size_t MaxExcerpt = 80;

// `text` cut to at most MaxExcerpt characters, ending in "..." when cut: messages about bad input quote it
// without growing with it.
inline std::string Excerpt(std::string_view text) {
    if (text.size() <= MaxExcerpt) return std::string(text);
    return std::string(text.substr(0, MaxExcerpt - 3)) + "...";
}

}  // namespace engine
