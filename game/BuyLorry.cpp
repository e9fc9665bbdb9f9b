/*
 * Offers a lorry for coins: the labels show the price, the animator follows whether the player's
 * coins cover it, and a click hides the offer, announces the purchase, blends to another camera
 * and spends the price.
 */
#include "game/BuyLorry.h"

#include <string>

#include "base/Components/CameraTransitionEvent.h"
#include "base/Events/CentralBus.h"
#include "engine/core/SceneObject.h"
#include "game/Events.h"
#include "game/HaulRulesHelper.h"
#include "game/SaveGameManager.h"

using Torvin::Events::CentralBus;

void BuyLorry::OnCreate() {
    playerCoins->AddListener({this, &BuyLorry::PlayerCoinsChanged});
    for (const auto& label : priceTxts) label->SetText(std::to_string(price));
}

void BuyLorry::OnDisable() { playerCoins->RemoveListener({this, &BuyLorry::PlayerCoinsChanged}); }

// Only drives the animator's flag; the coins themselves are taken in Clicked.
void BuyLorry::PlayerCoinsChanged(int amount) {
    animator->SetBool("Affordable", HaulRulesHelper::CanAfford(amount, price));
}

void BuyLorry::Clicked() {
    sceneObject().SetActive(false);
    CentralBus::Raise(Torvin::Events::LorryBought{});
    CentralBus::Raise(Torvin::Events::CameraTransitionEvent(
        "TwoLorryCam", Torvin::Events::CameraTransitionEvent::Transition::Blend));
    SaveGameManager::Instance()->SpendCoins(price);
}
