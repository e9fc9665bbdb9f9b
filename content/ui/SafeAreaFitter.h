#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

// On a screen's root (stretched over the canvas): keeps it clear of the screen's safe-area insets (a phone's
// notch, rounded corners, home bar), so that the HUD and the panels' cards and buttons stay where a finger and
// an eye reach them. A shade over the whole screen (`bleed`) still reaches the edges.
class SafeAreaFitter : public engine::Component {
    ENGINE_CLASS(SafeAreaFitter)

public:
    engine::Ref<engine::RectTransform> bleed;  // optional

protected:
    void OnCreate() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit();
    glm::vec4 fitted_{0.0f};
};

}  // namespace content::ui
