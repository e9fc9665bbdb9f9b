/*
 * Connects a panel's optional map and daily buttons to the LevelMap singleton. Listeners are added
 * once at creation, while the daily label is read again on each enabling. Without a LevelMap a
 * click does nothing.
 */
#include "game/Ui/LevelMapButtons.h"

#include "engine/ui/Text.h"
#include "game/Ui/LevelMap.h"

void LevelMapButtons::OnCreate() {
    if (levelsButton) levelsButton->onClick().AddListener({this, &LevelMapButtons::LevelsClicked});
    if (dailyButton) dailyButton->onClick().AddListener({this, &LevelMapButtons::DailyClicked});
}

void LevelMapButtons::OnEnable() {
    if (!dailyButton) return;
    if (auto* text = dailyButton->GetComponentInChildren<engine::Text>(true)) text->SetText(LevelMap::DailyLabel());
}

void LevelMapButtons::LevelsClicked() {
    engine::Ref<LevelMap> map;
    if (LevelMap::TryGetInstance(map)) map->Open();
}

void LevelMapButtons::DailyClicked() {
    engine::Ref<LevelMap> map;
    if (LevelMap::TryGetInstance(map)) map->PlayDaily();
}
