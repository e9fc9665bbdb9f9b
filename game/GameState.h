#pragma once

enum class GameState { Start = 0, Ingame = 1, GameDone = 10, GameOver = 20 };

// The state's name as the game prints it ("Start", "GameOver", ...).
inline const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Start: return "Start";
        case GameState::Ingame: return "Ingame";
        case GameState::GameDone: return "GameDone";
        case GameState::GameOver: return "GameOver";
    }
    return "Start";
}
