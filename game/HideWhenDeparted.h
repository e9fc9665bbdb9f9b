#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// A lorry that has driven off keeps the place the rules give it, out of sight: once its lane has let it go,
// neither it nor its load is drawn. A fresh lorry on its way in is not in its lane yet, but never was.
class HideWhenDeparted : public engine::Component {
    ENGINE_CLASS(HideWhenDeparted)

protected:
    void OnAfterFrame() override;

private:
    // Walked in place rather than listed: a lorry drives off at the end of every change.
    static void HideBelow(engine::SceneObject& o);

    bool listed_ = false;
    bool hidden_ = false;
};
