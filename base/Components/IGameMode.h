/*
 * The calls a controller makes: Init at registration, OnEnter and OnExit on a switch, OnReset when
 * the current mode is chosen again.
 */
#pragma once

namespace Torvin::Base {

class GameModeController;

class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual void Init(GameModeController& controller) = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnReset() = 0;
};

}  // namespace Torvin::Base
