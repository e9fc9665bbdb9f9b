#pragma once
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Torvin::Base {

// Hides the children of its scene object at start and shows them once a key is held, for debug or
// presentation overlays. Letting go of the key leaves them shown.
class ActivateOnKeypress : public engine::Component {
    ENGINE_CLASS(ActivateOnKeypress)

public:
    // Editor field.
    engine::KeyCode ActivationKey = engine::KeyCode::Space;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Only the direct children's own flags: deeper objects keep theirs and follow their parent child.
    void SetActive(bool active);
};

}  // namespace Torvin::Base
