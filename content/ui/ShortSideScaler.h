#pragma once
#include "engine/core/Component.h"

namespace content::ui {

// Keeps the canvas at kReferenceShortSide units across the screen's shorter side, also when the window turns.
class ShortSideScaler : public engine::Component {
    ENGINE_CLASS(ShortSideScaler)

public:
    void Apply();

protected:
    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }
};

}  // namespace content::ui
