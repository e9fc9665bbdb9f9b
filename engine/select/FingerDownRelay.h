#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Finger.h"

namespace engine {

// Passes the input's finger-down events (fingers that did not start over the UI) to listeners wired by
// content, while the component is enabled.
class FingerDownRelay : public Component {
    ENGINE_CLASS(FingerDownRelay)

public:
    Event<const Finger&>& onFingerDown() { return onFingerDown_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Relay(const Finger& finger) { onFingerDown_.Invoke(finger); }

    Event<const Finger&> onFingerDown_;
};

}  // namespace engine
