#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/select/SelectByFinger.h"

class Brick;

// The level's input gate: while active, a finger selects what it points at, and a finger that meets no brick
// takes the nearest brick within a finger's reach of it. While input is off for a lorry change, the last tap on
// a brick is remembered (the brick glows) and is carried out on the frame input comes back.
class GameInputHandler : public engine::Component {
    ENGINE_CLASS(GameInputHandler)

public:
    // Editor field.
    engine::Ref<engine::SelectByFinger> selectByFinger;

    // How far outside a brick's screen box a tap still takes it, in points (content::PixelsPerPoint).
    static constexpr float kReachPoints = 8.0f;

    bool InputActive() const { return inputActive; }
    // Coming back on carries out the remembered tap, if any.
    void SetInputActive(bool active);
    // The brick of the tap remembered while input is off; none when there is none.
    engine::Ref<Brick> QueuedTap() const { return queued; }

    // Wired by the input handler template to the finger-down event.
    void OnFingerDown(const engine::Finger& finger);

protected:
    void OnDisable() override;

private:
    // The brick of the pile a tap at `screen` is for when the finger itself met none: the nearest one whose
    // screen box lies within reach, a free-looking one before any other; nullptr when there is none.
    Brick* BrickInReach(const glm::vec2& screen) const;
    // The brick of the pile a tap at `screen` would select, without selecting it.
    Brick* BrickAt(const glm::vec2& screen) const;
    void Remember(Brick* brick);
    void Forget();
    bool LevelOver() const;

    bool inputActive = false;
    engine::Ref<Brick> queued;
    float queuedWidth = 0.0f;  // the remembered brick's outline width before it glowed
};
