#pragma once
#include <vector>

#include "base/Extensions/RandomCollectionOps.h"
#include "engine/math/SeededRandom.h"

namespace Torvin::Base {

// Random picks and shuffles on a growable list. Each comes in a form that draws from the engine's global random
// source and one that draws from a generator the caller owns.
class ListExtensions {
public:
    // The one operation that takes a missing list.
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // An item at a random index; T's default value, without drawing, for an empty list.
    template <typename T>
    static T GetRandom(const std::vector<T>& list) {
        return Internal::GetRandom(list, Internal::GlobalIndex{});
    }
    template <typename T>
    static T GetRandom(const std::vector<T>& list, engine::SeededRandom& random) {
        return Internal::GetRandom(list, Internal::GeneratorIndex{random});
    }

    // As GetRandom; false (with T's default value in result) for an empty list.
    template <typename T>
    static bool TryGetRandom(const std::vector<T>& list, T& result) {
        const bool any = !list.empty();
        result = GetRandom(list);
        return any;
    }
    template <typename T>
    static bool TryGetRandom(const std::vector<T>& list, engine::SeededRandom& random, T& result) {
        const bool any = !list.empty();
        result = GetRandom(list, random);
        return any;
    }

    // Up to count items from distinct positions, in random order: every item gets a random key (in list order)
    // and the items are sorted by key, equal keys keeping list order. count <= 0 gives an empty list.
    // Sorts the whole list whatever count is. The list itself is not changed.
    template <typename T>
    static std::vector<T> GetRandomItems(const std::vector<T>& list, int count) {
        return Internal::GetRandomItems(list, count, [] { return engine::Random::value(); });
    }
    template <typename T>
    static std::vector<T> GetRandomItems(const std::vector<T>& list, engine::SeededRandom& random, int count) {
        return Internal::GetRandomItems(list, count, [&random] { return random.Next(); });
    }

    // In place, forward Fisher-Yates: slot i takes the item from a position drawn in [i, Count), one draw per slot.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Internal::Shuffle(list, Internal::GlobalIndex{});
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, engine::SeededRandom& random) {
        Internal::Shuffle(list, Internal::GeneratorIndex{random});
    }
};

}  // namespace Torvin::Base
