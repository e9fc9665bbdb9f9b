#include "game/Ui/GameDonePanel.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/SaveGameManager.h"

namespace {

// What the level pays for each lorry that drives off full, the only reward a level gives.
constexpr int kCoinsPerDeparture = 5;

}  // namespace

void GameDonePanel::OnEnable() {
    // Shown before the level number moves on: the save still holds the level just finished.
    const auto saves = engine::FindObjectsOfType<SaveGameManager>();
    if (levelText && !saves.empty()) levelText->SetText("Level " + std::to_string(saves.front()->Level()) + " done!");
    const auto modes = engine::FindObjectsOfType<LevelMode>();
    const engine::Ref<Level> level = modes.empty() ? engine::Ref<Level>() : modes.front()->CurrentLevel();
    if (coinsText && level) {
        const int earned = static_cast<int>(level->Departed().size()) * kCoinsPerDeparture;
        coinsText->SetText("+" + std::to_string(earned) + " coins");
    }
}
