#include "game/Ui/GameDonePanel.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/SaveGameManager.h"

namespace {

// What the level pays for each lorry that drives off full, the only reward a level gives.
constexpr int kCoinsPerDeparture = 5;
constexpr glm::vec4 kStarOn{0.99f, 0.76f, 0.10f, 1.0f};
constexpr glm::vec4 kStarOff{0.55f, 0.57f, 0.62f, 0.55f};

}  // namespace

void GameDonePanel::OnEnable() {
    // Shown before the level number moves on: the save still holds the level just finished.
    const auto saves = engine::FindObjectsOfType<SaveGameManager>();
    if (levelText && !resultTitle.empty()) levelText->SetText(resultTitle + " done!");
    else if (levelText && !saves.empty()) levelText->SetText("Level " + std::to_string(saves.front()->Level()) + " done!");
    ShowStars();
    const auto modes = engine::FindObjectsOfType<LevelMode>();
    const engine::Ref<Level> level = modes.empty() ? engine::Ref<Level>() : modes.front()->CurrentLevel();
    if (coinsText && level) {
        const int earned = static_cast<int>(level->Departed().size()) * kCoinsPerDeparture;
        coinsText->SetText("+" + std::to_string(earned) + " coins");
    }
}

void GameDonePanel::ShowResult(const std::string& title, int count) {
    resultTitle = title.starts_with("Daily") ? std::string("Daily level") : title;
    starCount = count;
    if (levelText) levelText->SetText(resultTitle + " done!");
    ShowStars();
}

void GameDonePanel::ShowStars() {
    if (starsText) starsText->SetText(starCount == 1 ? "1 star" : std::to_string(starCount) + " stars");
    for (std::size_t s = 0; s < stars.size(); ++s) {
        if (stars[s]) stars[s]->SetColor(static_cast<int>(s) < starCount ? kStarOn : kStarOff);
    }
}
