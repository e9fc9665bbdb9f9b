#pragma once
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

// The frame system behind the virtual cameras, drivers and impulses. After every component's OnAfterFrame it
// moves each enabled virtual camera's state on, lets each driver choose and pose its camera, and drops the
// impulses that have died out. Registered with the runtime the first time any part of the rig is used.
class CameraRig : public FrameSystem {
public:
    static CameraRig& Get();

    // Counts the moments at which drivers chose a live camera (each rig update and each cut). Virtual
    // cameras activated between the same two such moments count as activated together.
    std::uint64_t choiceCount() const { return choiceCount_; }
    void NoteChoice() { ++choiceCount_; }

    void AfterFrame() override;
    void Reset() override;

private:
    CameraRig() = default;
    std::uint64_t choiceCount_ = 0;
};

}  // namespace engine
