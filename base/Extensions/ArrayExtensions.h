/*
 * Picks random items from fixed-length arrays and shuffles them in place. The std::array and
 * built-in array forms wrap their argument in a span and call the span form, which hands the work
 * to the shared Internal functions. Each operation comes in two versions that differ only in the
 * index source passed along: GlobalIndex, or a GeneratorIndex made from the caller's generator.
 * The wrappers hold no logic of their own, so a change of behaviour belongs in the span forms or
 * below them.
 */
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

#include "base/Extensions/RandomCollectionOps.h"
#include "engine/math/SeededRandom.h"

namespace Torvin::Base {

// The fixed-array forms of ListExtensions' picks and shuffles, with the same rules. The span forms take any
// contiguous fixed-length run of items; std::array and built-in arrays have forms of their own.
class ArrayExtensions {
public:
    // T may be const, as in a span over read-only items; stripping it from the return type gives
    // the caller a plain value.
    template <typename T>
    static std::remove_cv_t<T> GetRandom(std::span<T> array) {
        return Internal::GetRandom(array, Internal::GlobalIndex{});
    }
    template <typename T>
    static std::remove_cv_t<T> GetRandom(std::span<T> array, engine::SeededRandom& random) {
        return Internal::GetRandom(array, Internal::GeneratorIndex{random});
    }

    // T is deduced from the span alone, because remove_cv_t blocks deduction from result. A
    // span<const int> therefore fills an ordinary int.
    template <typename T>
    static bool TryGetRandom(std::span<T> array, std::remove_cv_t<T>& result) {
        const bool any = array.size() != 0;
        // The pick runs and result is overwritten even when the span is empty, so only the return
        // value tells whether result came from the array.
        result = GetRandom(array);
        return any;
    }
    template <typename T>
    static bool TryGetRandom(std::span<T> array, engine::SeededRandom& random, std::remove_cv_t<T>& result) {
        const bool any = array.size() != 0;
        result = GetRandom(array, random);
        return any;
    }

    // A span does not own its items, so the new order appears directly in the caller's storage.
    template <typename T>
    static void Shuffle(std::span<T> list) {
        Internal::Shuffle(list, Internal::GlobalIndex{});
    }
    template <typename T>
    static void Shuffle(std::span<T> list, engine::SeededRandom& random) {
        Internal::Shuffle(list, Internal::GeneratorIndex{random});
    }

    // std::array and built-in arrays, which template deduction does not turn into spans by itself.
    template <typename T, std::size_t N>
    static T GetRandom(const std::array<T, N>& array) {
        // The explicit span makes this call resolve to the span form; const T lets it view an
        // array that is itself const.
        return GetRandom(std::span<const T>(array));
    }
    template <typename T, std::size_t N>
    static T GetRandom(const std::array<T, N>& array, engine::SeededRandom& random) {
        return GetRandom(std::span<const T>(array), random);
    }
    // An array with N = 0 is allowed here and gives false.
    template <typename T, std::size_t N>
    static bool TryGetRandom(const std::array<T, N>& array, T& result) {
        return TryGetRandom(std::span<const T>(array), result);
    }
    template <typename T, std::size_t N>
    static bool TryGetRandom(const std::array<T, N>& array, engine::SeededRandom& random, T& result) {
        return TryGetRandom(std::span<const T>(array), random, result);
    }
    template <typename T, std::size_t N>
    static void Shuffle(std::array<T, N>& list) {
        Shuffle(std::span<T>(list));
    }
    template <typename T, std::size_t N>
    static void Shuffle(std::array<T, N>& list, engine::SeededRandom& random) {
        Shuffle(std::span<T>(list), random);
    }
    // Taking the array by reference keeps N in the type; passed by value it would decay to a
    // pointer and lose its length.
    template <typename T, std::size_t N>
    static T GetRandom(const T (&array)[N]) {
        return GetRandom(std::span<const T>(array));
    }
    template <typename T, std::size_t N>
    static T GetRandom(const T (&array)[N], engine::SeededRandom& random) {
        return GetRandom(std::span<const T>(array), random);
    }
    template <typename T, std::size_t N>
    static bool TryGetRandom(const T (&array)[N], T& result) {
        return TryGetRandom(std::span<const T>(array), result);
    }
    template <typename T, std::size_t N>
    static bool TryGetRandom(const T (&array)[N], engine::SeededRandom& random, T& result) {
        return TryGetRandom(std::span<const T>(array), random, result);
    }
    // The list is a non-const reference viewed through span<T>, not span<const T>, because the
    // items themselves are moved around.
    template <typename T, std::size_t N>
    static void Shuffle(T (&list)[N]) {
        Shuffle(std::span<T>(list));
    }
    template <typename T, std::size_t N>
    static void Shuffle(T (&list)[N], engine::SeededRandom& random) {
        Shuffle(std::span<T>(list), random);
    }
};

}  // namespace Torvin::Base
