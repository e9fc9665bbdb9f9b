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
    // Animators with clips bound come and go: the list of those playing keeps room for all of them, so that
    // one more starting to play in a busy frame allocates nothing.
    void CountBound(int change);

    void Animation() override;
    void Reset() override;

private:
    AnimationSystem() = default;

    std::vector<Ref<Animator>> playing_;
    std::size_t bound_ = 0;
};

}  // namespace engine
