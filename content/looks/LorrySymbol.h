#pragma once
#include <glm/glm.hpp>

#include "content/templates/ColourSymbols.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// The symbol of the colour the cab has taken, on the cab's roof.
class LorrySymbol : public engine::Component {
    ENGINE_CLASS(LorrySymbol)

public:
    engine::Ref<engine::MeshRenderer> cab;
    engine::Ref<engine::MeshFilter> mark;

protected:
    void OnAfterFrame() override;

private:
    glm::vec4 shownColour_{-1.0f};
    Symbol symbol_ = Symbol::None;
};

}  // namespace content
