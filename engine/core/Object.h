#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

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

// Base of scene objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The bare class name, as the game prints it.
    virtual std::string_view ClassName() const = 0;

    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }
    bool IsDestroying() const { return liveness_->destroying; }

protected:
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine

// Declares a class's bare name. Put it first in the class body; it leaves the access at public.
#define ENGINE_CLASS(Name)                                                   \
public:                                                                      \
    static constexpr std::string_view StaticClassName = #Name;               \
    std::string_view ClassName() const override { return StaticClassName; }
