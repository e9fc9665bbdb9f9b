#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/select/SelectByFinger.h"

// The level's input gate: while active, a finger selects what it points at.
class GameInputHandler : public engine::Component {
    ENGINE_CLASS(GameInputHandler)

public:
    // Editor field.
    engine::Ref<engine::SelectByFinger> selectByFinger;

    bool InputActive() const { return inputActive; }
    void SetInputActive(bool active) { inputActive = active; }

    // Wired by the input handler template to the finger-down event.
    void OnFingerDown(const engine::Finger& finger);

private:
    bool inputActive = false;
};
