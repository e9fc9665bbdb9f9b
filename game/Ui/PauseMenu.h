#pragma once
#include "engine/core/Component.h"

// Pauses a level in play: the pause button, Escape or P, or the application losing focus open the pause
// panel over the in-game panel; its resume button goes back, its restart button builds the level again (the
// coins stay, as on a retry). Only a level in play pauses: over the game-over or done panel nothing happens.
// The panel catches every tap while it is up, so the board takes none; what is already in motion (a brick in
// flight, a lorry driving off) finishes, since no rule of the game waits on the clock.
class PauseMenu : public engine::Component {
    ENGINE_CLASS(PauseMenu)

public:
    void Open();
    void Resume();
    void Restart();

protected:
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    // The in-game panel's pause button, once, when the panel first exists.
    void WireIngame();

    bool ingameWired_ = false;
    bool pauseWired_ = false;
};
