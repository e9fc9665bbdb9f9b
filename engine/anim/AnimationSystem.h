#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

// Advances the animators that are playing clips, in the frame's animation step. Registers itself with the
// runtime on first use.
class AnimationSystem : public FrameSystem {
public:
    static AnimationSystem& Get();

    void Add(Animator& animator);

    void Animation() override;
    void Reset() override;

private:
    AnimationSystem() = default;

    std::vector<Ref<Animator>> playing_;
};

}  // namespace engine
