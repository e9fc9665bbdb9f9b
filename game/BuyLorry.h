#pragma once
#include <memory>
#include <vector>

#include "base/Values/IntValue.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/WorldText.h"

// A further lane offered for a price: it shows the price and whether the player can afford it, and when
// bought it disappears, opens the next lane, blends to the two-lane camera and takes the coins.
class BuyLorry : public engine::Component {
    ENGINE_CLASS(BuyLorry)

public:
    // Editor fields.
    int price = 0;
    std::vector<engine::Ref<engine::WorldText>> priceTxts;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<Torvin::Base::IntValue> playerCoins;

    // The purchase; the template binds the player's tap to it.
    void Clicked();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void PlayerCoinsChanged(int amount);
};
