#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenCore;
class EasedTween;

// A handle on one tween. Made by the factories below, it runs at once on its own (first advancing in the
// frame after the one it was made in) unless it is placed in a Sequence before that. Copies share the tween.
//
// Transform tweens hold their transform through its liveness and are killed, without touching it, once its
// scene object is being destroyed. Value tweens touch whatever their callback touches: link them to that
// object with LinkTo so that they die with it.
//
// "To" tweens read their start value at their first step; "By" tweens add their own change at each step, so
// several of them running on one transform add up.
class Tween : public TweenHandle<Tween> {
public:
    static Tween Float(float from, float to, double duration, std::function<void(float)> onStep);
    static Tween Vector2(glm::vec2 from, glm::vec2 to, double duration, std::function<void(glm::vec2)> onStep);
    static Tween Vector3(glm::vec3 from, glm::vec3 to, double duration, std::function<void(glm::vec3)> onStep);
    // Along the shorter arc.
    static Tween Quaternion(glm::quat from, glm::quat to, double duration, std::function<void(glm::quat)> onStep);
    // Colours are (r, g, b, a) floats, blended channel by channel.
    static Tween Color(glm::vec4 from, glm::vec4 to, double duration, std::function<void(glm::vec4)> onStep);

    static Tween Move(Transform& target, glm::vec3 worldPosition, double duration);
    static Tween MoveLocal(Transform& target, glm::vec3 localPosition, double duration);
    static Tween MoveBy(Transform& target, glm::vec3 worldOffset, double duration);
    static Tween MoveLocalBy(Transform& target, glm::vec3 localOffset, double duration);
    // Along the shorter arc.
    static Tween Rotate(Transform& target, glm::quat worldRotation, double duration);
    static Tween RotateLocal(Transform& target, glm::quat localRotation, double duration);
    // Turns by `degrees` about `axis`: a world axis (Space::World) or the transform's own (Space::Self).
    static Tween RotateBy(Transform& target, glm::vec3 axis, float degrees, double duration,
                          Space space = Space::World);
    static Tween ScaleLocal(Transform& target, glm::vec3 localScale, double duration);

    // An empty handle: inactive, and its completion has already happened.
    Tween() = default;

    Tween& SetEase(Ease ease);

private:
    friend class Sequence;
    friend class TweenHandle<Tween>;
    explicit Tween(std::shared_ptr<EasedTween> core);
    static Tween Start(std::shared_ptr<EasedTween> core);

    std::shared_ptr<EasedTween> core_;
};

}  // namespace engine
