#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"

namespace content {

class BrickLook;

// Steps the looks that are awake, after the frame's own hooks; wakes every look when the symbols switch or the
// screen's size changes.
class BrickLookSystem final : public engine::FrameSystem {
public:
    static BrickLookSystem& Get();
    void Track(BrickLook& look);
    void Untrack(BrickLook& look);
    void Wake(BrickLook& look);

    void AfterFrame() override;
    void Reset() override;

private:
    std::vector<BrickLook*> all_;
    std::vector<BrickLook*> awake_;
    bool symbols_ = true;
    glm::vec2 screen_{0.0f};
};

}  // namespace content
