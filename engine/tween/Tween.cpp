/*
 * Implements the kinds of tween and the factories that start them. Each factory takes a core
 * object from the pool, gives it to the TweenSystem through Start and returns a handle that shares
 * it. Transform tweens read their starting pose in Begin and write to the target in each Apply;
 * value tweens are given both ends up front and pass each value to a callback. The last Apply uses
 * the exact end value instead of the eased fraction.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Tweens come and go with every flight: from the pool, they cost no heap allocation once warm.
template <class T, class... Args>
std::shared_ptr<T> Pooled(Args&&... args) {
    // allocate_shared puts the tween and its reference count in one block, so a tween takes one
    // pool allocation, not two.
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}


// The fraction is not clamped, so a curve may leave the range between the ends: InBack at half
// time gives about -0.088, and a blend from 0 to 10 then yields about -0.88.
template <class T>
T Blend(const T& from, const T& to, double eased) {
    return from + (to - from) * static_cast<float>(eased);
}
// Blending a quaternion component by component would lose its unit length and turn at an uneven
// rate, so rotations have their own version.
template <>
glm::quat Blend(const glm::quat& from, const glm::quat& to, double eased) {
    return glm::slerp(from, to, static_cast<float>(eased));  // glm's slerp takes the shorter arc
}

template <class T>
class ValueTween final : public EasedTween {
public:
    ValueTween(T from, T to, double duration, std::function<void(T)> onStep)
        : EasedTween(duration), from_(from), to_(to), onStep_(std::move(onStep)) {}

private:
    void Apply(double eased, bool last) override {
        // A tween without a callback is not killed; it just has nothing to report.
        if (!onStep_) return;
        // from + (to - from) can miss the end by a rounding error, so the last step passes to_
        // itself.
        const T value = last ? to_ : Blend(from_, to_, eased);
        // A false result from Invoke ends the tween.
        if (!Invoke([&] { onStep_(value); })) Kill();
    }

    T from_, to_;
    std::function<void(T)> onStep_;
};

// Where a transform tween reads and writes: the world pose or the local one.
class TransformTween : public EasedTween {
public:
    TransformTween(Transform& target, double duration, bool local)
        : EasedTween(duration), target_(&target), local_(local) {
        // Ties the tween to the target's life. The accessors below dereference target_ without a
        // check and rely on this link.
        Link(target.liveness());
    }

protected:
    Transform& target() const { return *target_; }
    glm::vec3 Position() const { return local_ ? target_->localPosition() : target_->position(); }
    void SetPosition(const glm::vec3& p) const {
        if (local_) target_->SetLocalPosition(p);
        else target_->SetPosition(p);
    }
    glm::quat Rotation() const { return local_ ? target_->localRotation() : target_->rotation(); }
    void SetRotation(const glm::quat& q) const {
        if (local_) target_->SetLocalRotation(q);
        else target_->SetRotation(q);
    }

private:
    Ref<Transform> target_;
    bool local_;
};

class MoveTween final : public TransformTween {
public:
    MoveTween(Transform& target, glm::vec3 to, double duration, bool local)
        : TransformTween(target, duration, local), to_(to) {}

private:
    // The start is read here and not in the constructor, so a tween waiting in a sequence starts
    // from wherever earlier members have left the target.
    void Begin() override { from_ = Position(); }
    void Apply(double eased, bool last) override { SetPosition(last ? to_ : Blend(from_, to_, eased)); }

    glm::vec3 from_{0.0f}, to_;
};

// Moves by an offset. It keeps the base it adds its own share to; when something else has moved the target
// since its last write (another relative move, say), it takes that move into its base, so concurrent moves
// add up. Alone, it lands exactly on start + offset.
class MoveByTween final : public TransformTween {
public:
    MoveByTween(Transform& target, glm::vec3 offset, double duration, bool local)
        : TransformTween(target, duration, local), offset_(offset) {}

private:
    void Begin() override {
        base_ = Position();
        written_ = base_;
    }
    void Apply(double eased, bool last) override {
        const glm::vec3 now = Position();
        // Takes out this tween's own share to find the new base. With offset 10 and 0.3 applied
        // from base 0, it wrote 3; if the target is now at 5, the base becomes 5 - 3 = 2, and the
        // tween ends at 12.
        if (now != written_) base_ = now - offset_ * static_cast<float>(applied_);
        SetPosition(last ? base_ + offset_ : base_ + offset_ * static_cast<float>(eased));
        // Reads the position back because a world position set through a parent may return
        // slightly rounded. Comparing against the value passed in would then mistake the rounding
        // for an outside move.
        written_ = Position();
        // Must stay in step with written_: together they say which share of the offset the last
        // written position contains.
        applied_ = eased;
    }

    glm::vec3 offset_;
    glm::vec3 base_{0.0f}, written_{0.0f};
    double applied_ = 0.0;
};

// Turns to a fixed rotation along the shorter arc, so it covers at most 180 degrees; RotateByTween
// is the one for longer turns or a chosen direction.
class RotateTween final : public TransformTween {
public:
    RotateTween(Transform& target, glm::quat to, double duration, bool local)
        : TransformTween(target, duration, local), to_(to) {}

private:
    void Begin() override { from_ = Rotation(); }
    void Apply(double eased, bool last) override { SetRotation(last ? to_ : Blend(from_, to_, eased)); }

    glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f}, to_;
};

// Turns by an angle, taking outside turns into its base as MoveByTween does.
class RotateByTween final : public TransformTween {
public:
    // The axis may have any length except zero, which cannot be normalized. The world rotation is
    // read and written for either space; space only decides on which side the turn is multiplied.
    RotateByTween(Transform& target, glm::vec3 axis, float degrees, double duration, Space space)
        : TransformTween(target, duration, false), axis_(glm::normalize(axis)), degrees_(degrees), space_(space) {}

private:
    // Builds the partial turn from the angle itself, so turns beyond 180 degrees keep their full
    // length: for 720 degrees, a share of 0.25 is 180 and a share of 0.75 is 540.
    glm::quat Turn(double share) const {
        return glm::angleAxis(glm::radians(degrees_ * static_cast<float>(share)), axis_);
    }
    void Begin() override {
        base_ = Rotation();
        written_ = base_;
    }
    void Apply(double eased, bool last) override {
        const glm::quat now = Rotation();
        if (now != written_) {
            // Undoes the applied turn on the side where it was multiplied: a world turn is turn *
            // base, so its inverse goes on the left; an own-axis turn is base * turn, so it goes
            // on the right. Quaternion products do not commute, so swapping the sides would give a
            // wrong base.
            base_ = space_ == Space::World ? glm::inverse(Turn(applied_)) * now : now * glm::inverse(Turn(applied_));
        }
        const glm::quat turn = Turn(last ? 1.0 : eased);
        SetRotation(space_ == Space::World ? turn * base_ : base_ * turn);
        // Read back for the same reason as in MoveByTween: the comparison above is exact.
        written_ = Rotation();
        applied_ = eased;
    }

    glm::vec3 axis_;
    float degrees_;
    Space space_;
    glm::quat base_{1.0f, 0.0f, 0.0f, 0.0f}, written_{1.0f, 0.0f, 0.0f, 0.0f};
    double applied_ = 0.0;
};

// Works on the local scale directly, so the local flag given to the base class has no effect here.
class ScaleTween final : public TransformTween {
public:
    ScaleTween(Transform& target, glm::vec3 to, double duration) : TransformTween(target, duration, true), to_(to) {}

private:
    void Begin() override { from_ = target().localScale(); }
    void Apply(double eased, bool last) override {
        target().SetLocalScale(last ? to_ : Blend(from_, to_, eased));
    }

    glm::vec3 from_{1.0f}, to_;
};

}  // namespace

Tween::Tween(std::shared_ptr<EasedTween> core) : core_(std::move(core)) {}

// The core is registered first and moved into the handle second; after the move, core is null and
// could no longer be added.
Tween Tween::Start(std::shared_ptr<EasedTween> core) {
    TweenSystem::Get().Add(core);
    return Tween(std::move(core));
}

Tween Tween::Float(float from, float to, double duration, std::function<void(float)> onStep) {
    return Start(Pooled<ValueTween<float>>(from, to, duration, std::move(onStep)));
}
Tween Tween::Vector2(glm::vec2 from, glm::vec2 to, double duration, std::function<void(glm::vec2)> onStep) {
    return Start(Pooled<ValueTween<glm::vec2>>(from, to, duration, std::move(onStep)));
}
Tween Tween::Vector3(glm::vec3 from, glm::vec3 to, double duration, std::function<void(glm::vec3)> onStep) {
    return Start(Pooled<ValueTween<glm::vec3>>(from, to, duration, std::move(onStep)));
}
// Uses the slerp version of Blend, so the callback gets rotations along the shorter arc.
Tween Tween::Quaternion(glm::quat from, glm::quat to, double duration, std::function<void(glm::quat)> onStep) {
    return Start(Pooled<ValueTween<glm::quat>>(from, to, duration, std::move(onStep)));
}
// Blends the four channels separately and linearly, alpha included.
Tween Tween::Color(glm::vec4 from, glm::vec4 to, double duration, std::function<void(glm::vec4)> onStep) {
    return Start(Pooled<ValueTween<glm::vec4>>(from, to, duration, std::move(onStep)));
}

// In the factories below, the final flag picks the pose: false for world, true for local.
Tween Tween::Move(Transform& target, glm::vec3 worldPosition, double duration) {
    return Start(Pooled<MoveTween>(target, worldPosition, duration, false));
}
Tween Tween::MoveLocal(Transform& target, glm::vec3 localPosition, double duration) {
    return Start(Pooled<MoveTween>(target, localPosition, duration, true));
}
Tween Tween::MoveBy(Transform& target, glm::vec3 worldOffset, double duration) {
    return Start(Pooled<MoveByTween>(target, worldOffset, duration, false));
}
Tween Tween::MoveLocalBy(Transform& target, glm::vec3 localOffset, double duration) {
    return Start(Pooled<MoveByTween>(target, localOffset, duration, true));
}
Tween Tween::Rotate(Transform& target, glm::quat worldRotation, double duration) {
    return Start(Pooled<RotateTween>(target, worldRotation, duration, false));
}
Tween Tween::RotateLocal(Transform& target, glm::quat localRotation, double duration) {
    return Start(Pooled<RotateTween>(target, localRotation, duration, true));
}
Tween Tween::RotateBy(Transform& target, glm::vec3 axis, float degrees, double duration, Space space) {
    return Start(Pooled<RotateByTween>(target, axis, degrees, duration, space));
}
Tween Tween::ScaleLocal(Transform& target, glm::vec3 localScale, double duration) {
    return Start(Pooled<ScaleTween>(target, localScale, duration));
}

// Copies of the handle share the core, so the new curve applies to them all. An empty handle
// ignores the call.
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->SetEase(ease);
    return *this;
}

}  // namespace engine
