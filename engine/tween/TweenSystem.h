#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class TweenCore;

// Advances the running tweens and sequences in the frame's tween step. Registers itself with the runtime on
// first use. Tweens placed in a sequence are advanced by their sequence, not here.
class TweenSystem : public FrameSystem {
public:
    static TweenSystem& Get();

    void Add(std::shared_ptr<TweenCore> tween);
    // Tweens and sequences still running at top level (killed or finished ones leave at the next tween step).
    std::size_t RunningCount() const;

    void Tweens() override;
    void Reset() override;

private:
    TweenSystem() = default;

    std::vector<std::shared_ptr<TweenCore>> running_;
};

}  // namespace engine
