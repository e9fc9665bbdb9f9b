#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

// Which classes are a T, remembered per class: a component search asks it of the same few classes over and over
// (a pile of thousands of objects has a dozen classes of component between them), and a dynamic_cast that fails
// walks the class's bases comparing type names at each step. Keyed by the class's type_info; a class seen
// through a second type_info only takes a second slot.
template <class T>
struct ClassMemo {
    static constexpr std::size_t kSlots = 64;
    static inline std::array<const std::type_info*, kSlots> types{};
    static inline std::array<bool, kSlots> isT{};
};

}  // namespace detail

// ClassCast for an object whose class is already known (`known` is typeid(*c)): the object itself is read only
// when it is a T, so a search through a list that keeps each entry's class beside it touches no other entry.
template <class T, class Base>
T* ClassCastOf(Base* c, const std::type_info& known) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<Base>> || !std::is_base_of_v<Base, T>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        using Memo = detail::ClassMemo<std::remove_cv_t<T>>;
        const std::type_info* type = &known;
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % Memo::kSlots;
        for (std::size_t probe = 0; probe < Memo::kSlots; ++probe, slot = (slot + 1) % Memo::kSlots) {
            if (Memo::types[slot] == type) return Memo::isT[slot] ? static_cast<T*>(c) : nullptr;
            if (!Memo::types[slot]) {
                T* t = dynamic_cast<T*>(c);
                Memo::types[slot] = type;
                Memo::isT[slot] = t != nullptr;
                return t;
            }
        }
        return dynamic_cast<T*>(c);  // more classes than slots: asked each time
    }
}

// dynamic_cast<T*>(c) for a T below Base on a line of single inheritance (as components are), with the answer
// for each class worked out once.
template <class T, class Base>
T* ClassCast(Base* c) {
    if (!c) return nullptr;
    return ClassCastOf<T>(c, typeid(*c));
}

}  // namespace engine
