#pragma once
// The shared bodies of ListExtensions and ArrayExtensions, written once for any random-access collection with
// size() and operator[]. Not for use outside those two.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/SeededRandom.h"

namespace Torvin::Base::Internal {

template <typename C>
using Element = std::remove_cvref_t<decltype(std::declval<C&>()[0])>;

// Index draws for both sources: the global one's integer range, the caller's generator's Next(min, max).
struct GlobalIndex {
    int operator()(int min, int max) const { return engine::Random::Range(min, max); }
};
struct GeneratorIndex {
    engine::SeededRandom& random;
    int operator()(int min, int max) const { return random.Next(min, max); }
};

template <typename C, typename Draw>
auto GetRandom(const C& items, Draw draw) {
    using T = Element<C>;
    const int count = static_cast<int>(items.size());
    if (count < 1) return T{};
    return T(items[static_cast<std::size_t>(draw(0, count))]);
}

// Forward Fisher-Yates: one draw per slot, the last one included.
template <typename C, typename Draw>
void Shuffle(C& items, Draw draw) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const auto j = static_cast<std::size_t>(draw(i, count));
        const auto slot = static_cast<std::size_t>(i);
        if (j != slot) {
            using std::swap;
            swap(items[slot], items[j]);
        }
    }
}

// One key per item in list order, then a stable ascending sort by key and the first count items.
template <typename C, typename DrawKey>
std::vector<Element<C>> GetRandomItems(const C& items, int count, DrawKey drawKey) {
    using Key = decltype(drawKey());
    const std::size_t n = items.size();
    std::vector<Key> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back(drawKey());
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<Element<C>> picked;
    const std::size_t take = count <= 0 ? 0 : std::min(n, static_cast<std::size_t>(count));
    picked.reserve(take);
    for (std::size_t k = 0; k < take; ++k) picked.push_back(items[order[k]]);
    return picked;
}

}  // namespace Torvin::Base::Internal
