#pragma once
#include <cstdint>

namespace engine {

// A set of physics layers, one bit per layer number 0..31. The raw value is kept as given, so a value may
// also carry a bare layer number (as the game's layer table does).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int raw) : value(raw) {}
    constexpr operator int() const { return value; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer & 1u) != 0;
    }
};

}  // namespace engine
