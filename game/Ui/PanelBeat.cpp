/*
 * Fades in the graphics below an object and keeps its buttons off until they are fully visible.
 * Creation records each graphic's own alpha, which Apply scales, so repeated showings do not dim
 * it. Enabling rewinds the clock and applies at once; frames then continue until full opacity.
 */
#include "game/Ui/PanelBeat.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void PanelBeat::OnCreate() {
    for (engine::Graphic* g : sceneObject().GetComponentsInChildren<engine::Graphic>(true)) {
        parts_.push_back({engine::Ref<engine::Graphic>(g), g->color().a});
    }
    for (engine::Button* b : sceneObject().GetComponentsInChildren<engine::Button>(true)) buttons_.emplace_back(b);
}

void PanelBeat::OnEnable() {
    elapsed_ = 0.0;
    Apply();
}

void PanelBeat::OnFrame() {
    if (applied_ >= 1.0f) return;
    elapsed_ += engine::Time::deltaTime();
    Apply();
}

float PanelBeat::Opacity() const {
    if (elapsed_ < delay) return 0.0f;
    // With delay 0.6 and fade 0.25, 0.725 s gives 0.5. A fade of 0 skips the division and shows
    // everything at once.
    return fade <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, (elapsed_ - delay) / fade));
}

void PanelBeat::Apply() {
    const float opacity = Opacity();
    applied_ = opacity;
    for (const Part& part : parts_) {
        if (!part.graphic) continue;
        glm::vec4 c = part.graphic->color();
        c.a = part.alpha * opacity;
        part.graphic->SetColor(c);
    }
    for (const auto& button : buttons_) {
        if (button) button->SetInteractable(opacity >= 1.0f);
    }
}
