#pragma once
#include <string>

#include "base/Singleton.h"
#include "base/Ui/BasePanel.h"
#include "engine/core/Ref.h"

class LevelMode;

// Beside the level mode: the level map and the daily level. The map opens over the pause or the done panel
// and goes back to it; a cell plays its level (a replay leaves the saved level alone); the daily button plays
// the day's level.
class LevelMap : public Torvin::Base::Singleton<LevelMap> {
    ENGINE_CLASS(LevelMap)

public:
    static constexpr int kPageSize = 20;

    void Open();
    void Back();
    void Play(int level);
    void PlayDaily();

    // What the daily button says: "Daily", with the streak of days in a row when there is one ("Daily x3").
    static std::string DailyLabel();
    // The highest level the map shows: the saved level, or a higher one cleared with stars.
    static int LastShownLevel();

private:
    LevelMode* Mode();
    // The panel the map was opened from, shown again by Back.
    bool fromDone = false;
};
