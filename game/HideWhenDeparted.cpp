/*
 * Watches whether its object is among its lane's lorries and, once it has been listed and no
 * longer is, switches off the renderers of its whole tree.
 */
#include "game/HideWhenDeparted.h"

#include "engine/render/Renderer.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"

void HideWhenDeparted::OnAfterFrame() {
    if (hidden_) return;
    auto* lane = GetComponentInParent<LorryLane>(true);
    if (!lane) return;
    bool listed = false;
    for (const auto& lorry : lane->GetLorrys()) listed = listed || (lorry && &lorry->sceneObject() == &sceneObject());
    if (listed) {
        listed_ = true;
    } else if (listed_) {
        // A lorry still driving in has listed_ false and does not get here.
        HideBelow(sceneObject());
        hidden_ = true;
    }
}

void HideWhenDeparted::HideBelow(engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) r->SetEnabled(false);
    }
    for (engine::Transform* child : o.transform().children()) HideBelow(child->sceneObject());
}
