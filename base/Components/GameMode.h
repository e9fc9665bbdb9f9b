#pragma once
#include <vector>

#include "base/Components/AutoEventHandler.h"
#include "base/Components/IGameMode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Torvin::Base {

class GameModeController;

// Base of every game mode: a component on a scene object of its own, switched on and off by the controller.
class GameMode : public engine::Component, public IGameMode {
public:
    void Init(GameModeController& controller) override;
    // Enables the component and activates its scene object.
    void OnEnter() override;
    // Detaches the auto listeners, then disables the component and deactivates its scene object.
    void OnExit() override;
    void OnReset() override {}

protected:
    void AddAutoEventListener(engine::Event<>& engineEvent, engine::Delegate<void()> engineAction);
    // Attaches only when no equal pair is attached yet.
    void AddUniqueAutoEventListener(engine::Event<>& engineEvent, engine::Delegate<void()> engineAction);

    engine::Ref<GameModeController> controller;

private:
    void RemoveAllAutoEventListeners();

    std::vector<AutoEventHandler> autoEventHandlers;
};

}  // namespace Torvin::Base
