#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

// Lets a panel's card come in after a beat: each time the panel is shown, every image and text below this
// object stays clear for `delay` seconds and then fades in over `fade`. The panel is shown and current from
// the first frame, but its buttons take no tap until the card is fully in: nothing unseen can be pressed.
class PanelBeat : public engine::Component {
    ENGINE_CLASS(PanelBeat)

public:
    // Editor fields.
    double delay = 0.6;
    double fade = 0.25;

    // Seconds since the panel was last shown.
    double Elapsed() const { return elapsed_; }
    // 0 while the beat lasts, rising to 1 as the look fades in.
    float Opacity() const;
    // Whether the card is fully in, and its buttons take taps.
    bool CameIn() const { return Opacity() >= 1.0f; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply();

    struct Part {
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1.0f;
    };
    std::vector<Part> parts_;
    std::vector<engine::Ref<engine::Button>> buttons_;
    double elapsed_ = 0.0;
    float applied_ = -1.0f;
};
