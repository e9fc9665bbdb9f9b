#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Brick;
class Level;

// On level 1, the hand overlay points at the first free brick of the pile and taps it, until the player's
// first tap; then it goes for the rest of the run.
class TutorialHand : public engine::Component {
    ENGINE_CLASS(TutorialHand)

protected:
    void OnFrame() override;

private:
    bool done_ = false;
    bool shown_ = false;
    engine::Ref<Level> scannedLevel_;
    std::uint64_t scannedAt_ = 0;
    engine::Ref<Brick> first_;
    bool found_ = false;
};
