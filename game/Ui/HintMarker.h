#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class Level;

// Beside the level mode: shows the hint that is showing. The hinted brick glows and the hand overlay points at
// it; a hinted buy object pulses and the hand points at it. Each look goes back as it was when the hint goes.
class HintMarker : public engine::Component {
    ENGINE_CLASS(HintMarker)

protected:
    void OnFrame() override;

private:
    void Release();

    engine::Ref<engine::MeshRenderer> glowing;
    glm::vec4 ownColour{1.0f};
    bool pointing = false;
    double time = 0.0;
};
