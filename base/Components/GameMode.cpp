/*
 * Ties event listeners to the time a mode is current: each one attached is also recorded, and
 * OnExit detaches whatever is on record, so attaching again at the next entry does not pile up
 * duplicates. The controller calls OnExit right after Init, so it also has to work with an empty
 * record.
 */
#include "base/Components/GameMode.h"

#include <algorithm>

#include "base/Components/GameModeController.h"
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void GameMode::Init(GameModeController& owner) {
    controller = engine::Ref<GameModeController>(&owner);
    autoEventHandlers.clear();
}

void GameMode::OnEnter() {
    SetEnabled(true);
    sceneObject().SetActive(true);
}

void GameMode::OnExit() {
    RemoveAllAutoEventListeners();
    SetEnabled(false);
    sceneObject().SetActive(false);
}

void GameMode::AddAutoEventListener(engine::Event<>& engineEvent, engine::Delegate<void()> engineAction) {
    // The record takes its copy first, because the next line moves the delegate away. Removal
    // later needs an equal delegate.
    autoEventHandlers.emplace_back(engineEvent, engineAction);
    engineEvent.AddListener(std::move(engineAction));
}

void GameMode::AddUniqueAutoEventListener(engine::Event<>& engineEvent, engine::Delegate<void()> engineAction) {
    const AutoEventHandler candidate(engineEvent, engineAction);
    if (std::find(autoEventHandlers.begin(), autoEventHandlers.end(), candidate) != autoEventHandlers.end()) return;
    AddAutoEventListener(engineEvent, std::move(engineAction));
}

void GameMode::RemoveAllAutoEventListeners() {
    for (const auto& handler : autoEventHandlers) handler.engineEvent->RemoveListener(handler.engineAction);
    autoEventHandlers.clear();
}

}  // namespace Torvin::Base
