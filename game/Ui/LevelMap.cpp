/*
 * Decides when the level map may open, which panel it returns to and which level a choice starts.
 * Open notes its origin in fromDone, and Back reads it. Levels start through the LevelMode on the
 * same object, while the numbers come from SaveGameManager and PlayerProgress, with level 1 and no
 * stars standing in when those are absent.
 */
#include "game/Ui/LevelMap.h"

#include <algorithm>

#include "base/Ui/UiManager.h"
#include "game/LevelMode.h"
#include "game/PlayerProgress.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameDonePanel.h"
#include "game/Ui/LevelsPanel.h"
#include "game/Ui/PausePanel.h"

using Torvin::Base::UiManager;

LevelMode* LevelMap::Mode() { return GetComponent<LevelMode>(); }

void LevelMap::Open() {
    engine::Ref<UiManager> ui;
    if (!UiManager::TryGetInstance(ui)) return;
    engine::Ref<PausePanel> paused;
    engine::Ref<GameDonePanel> done;
    fromDone = ui->TryGetCurrentPanel<GameDonePanel>(done);
    // From any panel other than these two the call does nothing.
    if (!fromDone && !ui->TryGetCurrentPanel<PausePanel>(paused)) return;
    if (auto panel = ui->ShowPanel<LevelsPanel>()) {
        engine::Ref<SaveGameManager> save;
        const int current = SaveGameManager::TryGetInstance(save) ? save->Level() : 1;
        // Levels count from 1 and pages from 0: level 20 is on page 0, level 21 on page 1. This
        // fits only while the panel has kPageSize cells.
        panel->ShowPage((current - 1) / kPageSize);
    }
}

void LevelMap::Back() {
    engine::Ref<UiManager> ui;
    engine::Ref<LevelsPanel> map;
    if (!UiManager::TryGetInstance(ui) || !ui->TryGetCurrentPanel<LevelsPanel>(map)) return;
    if (fromDone) ui->ShowPanel<GameDonePanel>();
    else ui->ShowPanel<PausePanel>();
}

void LevelMap::Play(int level) {
    // Levels beyond the map's end are refused here too, whatever the caller's buttons allow.
    if (level < 1 || level > LastShownLevel()) return;
    if (LevelMode* mode = Mode()) mode->PlayLevel(level);
}

void LevelMap::PlayDaily() {
    engine::Ref<PlayerProgress> progress;
    LevelMode* mode = Mode();
    if (!mode || !PlayerProgress::TryGetInstance(progress)) return;
    mode->PlayDaily(progress->today);
}

std::string LevelMap::DailyLabel() {
    engine::Ref<PlayerProgress> progress;
    const int streak = PlayerProgress::TryGetInstance(progress) ? progress->DailyStreakNow() : 0;
    return streak > 0 ? "Daily x" + std::to_string(streak) : std::string("Daily");
}

int LevelMap::LastShownLevel() {
    engine::Ref<SaveGameManager> save;
    engine::Ref<PlayerProgress> progress;
    const int current = SaveGameManager::TryGetInstance(save) ? save->Level() : 1;
    const int starred = PlayerProgress::TryGetInstance(progress) ? progress->HighestStarred() : 0;
    // A saved level of 5 with stars on level 9 makes the map reach 9.
    return std::max(current, starred);
}
