#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/FramePool.h"

namespace engine {

class Component;

// Shared between an engine object and every Ref to it. `alive` turns false when the object is freed;
// `destroying` turns true when Destroy is called (the object then gets no hook, callback or routine step).
struct Liveness {
    bool alive = true;
    bool destroying = false;
};

// Thrown when an absent Ref is used: the engine's null-reference failure.
class NullReferenceException : public std::runtime_error {
public:
    explicit NullReferenceException(const std::string& what) : std::runtime_error(what) {}
};

// Base of scene objects, components and data assets. Scene objects and components come from the engine's
// object pool: instantiating a template allocates nothing per object once the game has warmed up.
class Object : public PooledNew {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The bare class name, as the game prints it.
    virtual std::string_view ClassName() const = 0;
    // For components: which of the per-frame hooks (Component::Hook bits) the class overrides, so that the frame
    // loop walks only the components that have the hook it calls. A class without its own ENGINE_CLASS gets
    // every bit: never a hook missed.
    virtual unsigned DeclaredHooks() const { return ~0u; }

    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }
    // Read from the object itself: the walks over a big world that ask it (waking, the frame's hook lists) then
    // read no liveness record.
    bool IsDestroying() const { return destroying_; }

protected:
    // Destroy has been called: the object and every Ref to it see it from now on. It never turns back.
    void MarkDestroyingFlag() {
        liveness_->destroying = true;
        destroying_ = true;
    }

    std::shared_ptr<Liveness> liveness_;
    // A copy of liveness_->destroying, kept with it by MarkDestroyingFlag.
    bool destroying_ = false;
};

}  // namespace engine

namespace engine::detail {
// The per-frame hooks a component class overrides, found from the types of its hook members: a hook the class
// (or a base between it and Component) overrides has that class's member type. Called from the class's own
// member (ENGINE_CLASS) so that protected and private overrides can be named.
template <class T, class Probe>
unsigned HooksOf(const T* self, Probe probe) {
    if (typeid(*self) != typeid(T)) return ~0u;  // a subclass without its own ENGINE_CLASS: assume every hook
    return probe(self);
}
}  // namespace engine::detail

// Declares a class's bare name. Put it first in the class body; it leaves the access at public.
#define ENGINE_CLASS(Name)                                                                               \
public:                                                                                                  \
    static constexpr std::string_view StaticClassName = #Name;                                           \
    std::string_view ClassName() const override { return StaticClassName; }                              \
    unsigned DeclaredHooks() const override {                                                            \
        return ::engine::detail::HooksOf(this, [](const auto* self) -> unsigned {                        \
            using Self = std::remove_cv_t<std::remove_pointer_t<decltype(self)>>;                        \
            if constexpr (requires { &Self::OnFrame; &Self::OnAfterFrame; }) {                          \
                using Base = void (::engine::Component::*)();                                            \
                return (std::is_same_v<decltype(&Self::OnFirstFrame), Base> ? 0u : 1u) |                 \
                       (std::is_same_v<decltype(&Self::OnFrame), Base> ? 0u : 2u) |                      \
                       (std::is_same_v<decltype(&Self::OnAfterFrame), Base> ? 0u : 4u) |                 \
                       (std::is_same_v<decltype(&Self::OnPhysicsStep), Base> ? 0u : 8u);                 \
            } else {                                                                                     \
                return 0u;                                                                               \
            }                                                                                            \
        });                                                                                              \
    }
