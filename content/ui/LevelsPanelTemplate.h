#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Ui/LevelsPanel.h"

namespace content::ui {

// The level map: a card with a page of 20 "LevelCell-N" buttons in five rows of four, each with its number
// and three stars, "PrevPageButton", "LevelsBackButton" and "NextPageButton" below them.
engine::Template<LevelsPanel> LevelsPanelTemplate();

// A row of "LevelsButton" and "DailyButton" side by side at height `anchorY` of the card, `size` in all,
// with the panel's LevelMapButtons on the card's panel root `root`.
void AddLevelMapRow(engine::SceneObject& root, engine::SceneObject& card, float anchorY, glm::vec2 size);

}  // namespace content::ui
