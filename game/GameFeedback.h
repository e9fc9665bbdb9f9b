#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/GameStateValue.h"

// The game's sound effects, in starting order of a typical level.
enum class Sfx { Tap, Blocked, Land, Full, Coin, Fail, Done, Buy, Button, Queued };

// What the player hears and feels: the effects of the game, made in code, and the device's vibration on a
// landing, a full lorry and game over. Beside the level mode it listens to the bus, the game state and every
// button; bricks, lorries and the coin counter start their own effects through the static calls.
class GameFeedback : public engine::Component {
    ENGINE_CLASS(GameFeedback)

public:
    // Editor field.
    std::shared_ptr<GameStateValue> gameState;

    // Volume groups: the switch in the settings mutes all of them.
    static constexpr int kEffectsGroup = 0;
    static constexpr int kUiGroup = 1;

    // Plays the effect; a landing, a full lorry and game over vibrate too.
    static void Play(Sfx sfx, float pitch = 1.0f);
    // A tick for each coin that reached the counter, each a step higher than the last of the same burst.
    static void CoinsArrived(int coins);
    // The name the effect goes by in scripts and tests.
    static const char* Name(Sfx sfx);
    // Makes the effects once for the process; Play does it when nobody has.
    static void Prepare();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SomeBrickRemovedHandler(Torvin::Events::SomeBrickRemoved& data);
    void LorryBoughtHandler(Torvin::Events::LorryBought& data);
    void GameStateChangedHandler(GameState state);
    void AnyButtonClicked(engine::Button& button);
};
