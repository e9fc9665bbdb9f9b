#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The way a component holds another engine object. Reads as absent once its target has been freed (at the end
// of the frame in which it was destroyed). Using an absent Ref throws NullReferenceException.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) live_ = target->liveness();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : live_(other.live_), ptr_(other.ptr_) {}

    // The target, or nullptr when absent.
    T* Get() const { return (ptr_ && live_->alive) ? ptr_ : nullptr; }
    bool IsPresent() const { return Get() != nullptr; }
    explicit operator bool() const { return IsPresent(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A reference to the same target as another class, or absent when the target is not one.
    template <class U>
    Ref<U> As() const {
        Ref<U> out;
        if (U* u = dynamic_cast<U*>(Get())) {
            out.live_ = live_;
            out.ptr_ = u;
        }
        return out;
    }

    void Reset() {
        live_.reset();
        ptr_ = nullptr;
    }

    // Two refs are equal when both are absent or both name the same live target.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return !IsPresent(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* t = Get();
        if (!t) throw NullReferenceException("The object of type " + std::string(TypeName()) +
                                             " has been destroyed or was never assigned");
        return *t;
    }
    static std::string_view TypeName() {
        if constexpr (requires { T::StaticClassName; }) return T::StaticClassName;
        else return "Object";
    }

    std::shared_ptr<Liveness> live_;
    T* ptr_ = nullptr;
};

// True when the reference names a live object that has not been destroyed (not even pending).
template <class T>
bool IsUsable(const Ref<T>& ref) {
    T* t = ref.Get();
    return t && !t->liveness()->destroying;
}

}  // namespace engine
