/*
 * Gates a tap on the price and recolours the pad, touching the material only when the look differs
 * from the one last set.
 */
#include "game/BuyLorryGuard.h"

#include "game/HaulRulesHelper.h"

namespace {
constexpr glm::vec4 kAffordable{0.30f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kTooDear{0.55f, 0.57f, 0.60f, 1.0f};
}  // namespace

void BuyLorryGuard::OnTapped(engine::SceneObject*) {
    if (HaulRulesHelper::CanAfford(buyLorry->playerCoins->Value(), buyLorry->price)) {
        buyLorry->Clicked();
    } else {
        buyLorry->animator->SetTrigger("Blocked");
    }
}

bool BuyLorryGuard::LooksAffordable() const {
    const engine::Animator& animator = *buyLorry->animator;
    // A missing flag is not the same as a false one: until it exists the balance decides.
    if (animator.HasBool("Affordable")) return animator.GetBool("Affordable");
    return HaulRulesHelper::CanAfford(buyLorry->playerCoins->Value(), buyLorry->price);
}

void BuyLorryGuard::ShowLook() {
    const bool affordable = LooksAffordable();
    // `shown` lets the first call through even for an unaffordable lane, whose look equals the
    // initial shownAffordable.
    if (shown && affordable == shownAffordable) return;
    pad->material().SetColor(affordable ? kAffordable : kTooDear);
    shownAffordable = affordable;
    shown = true;
}
