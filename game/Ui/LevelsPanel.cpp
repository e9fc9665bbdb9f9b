/*
 * Draws one page of level cells and hands taps on them to LevelMap. The cells are reused: ShowPage
 * renumbers, recolours and locks them for the wanted page, and a tap works out its level from the
 * current page and the cell's index. Both sides must therefore number levels in the same way.
 */
#include "game/Ui/LevelsPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/PlayerProgress.h"
#include "game/SaveGameManager.h"
#include "game/Ui/LevelMap.h"

namespace {

constexpr glm::vec4 kCleared{0.86f, 0.89f, 0.95f, 1.0f};
constexpr glm::vec4 kCurrent{0.10f, 0.42f, 0.70f, 1.0f};
constexpr glm::vec4 kLocked{0.62f, 0.63f, 0.67f, 1.0f};
constexpr glm::vec4 kDarkLabel{0.13f, 0.14f, 0.22f, 1.0f};
constexpr glm::vec4 kLightLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kStarOn{0.99f, 0.76f, 0.10f, 1.0f};
constexpr glm::vec4 kStarOff{0.55f, 0.57f, 0.62f, 0.55f};

}  // namespace

void LevelsPanel::OnCreate() {
    if (prevButton) prevButton->onClick().AddListener({this, &LevelsPanel::PrevClicked});
    if (nextButton) nextButton->onClick().AddListener({this, &LevelsPanel::NextClicked});
    if (backButton) backButton->onClick().AddListener({this, &LevelsPanel::BackClicked});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].button) continue;
        // Captures the index rather than a level, because the level behind a cell changes with the
        // page.
        cells[i].button->onClick().AddListener(
            engine::Delegate<void()>::FromCallable([this, i] { CellClicked(i); }));
    }
}

void LevelsPanel::ShowPage(int wanted) {
    // At least 1, so that a panel without cells does not divide by zero below.
    const int perPage = std::max<int>(1, static_cast<int>(cells.size()));
    const int last = LevelMap::LastShownLevel();
    // With 20 cells and last level 45 the highest page is 44 / 20 = 2, so a wanted page of 7
    // becomes 2 and -1 becomes 0.
    page = std::clamp(wanted, 0, (last - 1) / perPage);
    engine::Ref<SaveGameManager> save;
    engine::Ref<PlayerProgress> progress;
    const int current = SaveGameManager::TryGetInstance(save) ? save->Level() : 1;
    PlayerProgress::TryGetInstance(progress);
    const int first = page * perPage + 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        if (!cell.button) continue;
        const int level = first + static_cast<int>(i);
        const int stars = progress ? progress->Stars(level) : 0;
        // Cleared: below the saved level, or with stars (a level past it cleared before a designer's jump).
        const bool locked = level > last;
        const bool isCurrent = level == current;
        const std::string name = "LevelCell-" + std::to_string(level);
        // Object names carry the level, so turning to the second page of 20 renames LevelCell-1 to
        // LevelCell-21.
        cell.button->sceneObject().SetName(name);
        cell.button->SetInteractable(!locked);
        // The saved level never comes out locked, since LastShownLevel is at least that level.
        if (cell.face) cell.face->SetColor(locked ? kLocked : isCurrent ? kCurrent : kCleared);
        if (cell.label) {
            cell.label->sceneObject().SetName(name + "Label");
            cell.label->SetText(std::to_string(level));
            cell.label->SetColor(isCurrent ? kLightLabel : kDarkLabel);
        }
        for (int s = 0; s < 3; ++s) {
            if (const auto& star = cell.stars[static_cast<std::size_t>(s)]) {
                // Only cleared cells show stars, lit from the first: with 2 stars, the third gets
                // the unlit colour.
                star->sceneObject().SetActive(!locked && !isCurrent);
                star->SetColor(s < stars ? kStarOn : kStarOff);
            }
        }
    }
    // A page button with no page to turn to fades.
    const auto enable = [](const engine::Ref<engine::Button>& button, bool on) {
        if (!button) return;
        button->SetInteractable(on);
        // Starts from the constant, not the button's present colour, so repeated calls do not fade
        // it further.
        if (auto* face = button->GetComponent<engine::Image>()) face->SetColor(on ? kCleared : kCleared * glm::vec4(1, 1, 1, 0.45f));
    };
    enable(prevButton, page > 0);
    // Tests the next page's first level: with last level 45, page 1 has a next one (41), page 2
    // has not (61).
    enable(nextButton, first + perPage <= last);
    if (pageText) {
        pageText->SetText("Levels " + std::to_string(first) + "-" + std::to_string(first + perPage - 1));
    }
}

void LevelsPanel::BackClicked() {
    engine::Ref<LevelMap> map;
    if (LevelMap::TryGetInstance(map)) map->Back();
}

void LevelsPanel::CellClicked(std::size_t index) {
    engine::Ref<LevelMap> map;
    // The same numbering as in ShowPage: page 2 of 20 cells, index 4, gives level 45.
    if (LevelMap::TryGetInstance(map)) map->Play(page * static_cast<int>(cells.size()) + 1 + static_cast<int>(index));
}
