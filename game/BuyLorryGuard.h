#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/select/Selectable.h"
#include "game/BuyLorry.h"

// The buy object's own behaviour: a tap buys only when the balance covers the price, and the pad looks
// affordable or not from its first frame. Until the balance first changes, the look follows the balance
// itself; from then on it follows the animator's "Affordable" as the buy object writes it.
class BuyLorryGuard : public engine::Component {
    ENGINE_CLASS(BuyLorryGuard)

public:
    engine::Ref<BuyLorry> buyLorry;
    engine::Ref<engine::MeshRenderer> pad;

    void OnTapped(engine::SceneObject* by);
    bool LooksAffordable() const;

protected:
    void OnFirstFrame() override { ShowLook(); }
    void OnAfterFrame() override { ShowLook(); }

private:
    void ShowLook();
    bool shownAffordable = false;
    bool shown = false;
};

