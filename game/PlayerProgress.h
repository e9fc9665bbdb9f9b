#pragma once
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "base/Singleton.h"

// Each cleared level's best stars, as the save keeps them under "Progress": {"<level>": stars, ...}.
struct LevelStars {
    static constexpr std::string_view SaveTypeName = "LevelStars,Game";
    std::map<int, int> best;  // level number -> 1..3
};
void to_json(nlohmann::json& j, const LevelStars& stars);
// Entries that are not a level number with 1 to 3 stars count as not cleared; a value that is no object
// counts as nothing cleared.
void from_json(const nlohmann::json& j, LevelStars& stars);

// The daily level's streak as the save keeps it under "Daily": the last day cleared and the days in a row
// up to it.
struct DailyStreak {
    static constexpr std::string_view SaveTypeName = "DailyStreak,Game";
    int lastDay = -1;  // days since 1970-01-01; -1 for never
    int streak = 0;
};
void to_json(nlohmann::json& j, const DailyStreak& daily);
// A missing or bad member (a day that is not "YYYY-MM-DD", a streak below 1) reads as no streak.
void from_json(const nlohmann::json& j, DailyStreak& daily);

// The rewards for playing on: stars per level and the daily streak. Reads them once from the save game
// manager's file (after the manager has loaded it) and stores every change in that file, which goes to storage
// whenever the progress does. Bad values cost nothing else: the level record ("SaveData100") is not touched.
class PlayerProgress : public Torvin::Base::Singleton<PlayerProgress> {
    ENGINE_CLASS(PlayerProgress)

public:
    static constexpr std::string_view StarsKey = "Progress";
    static constexpr std::string_view DailyKey = "Daily";

    // Editor field: the day the game takes as today (days since 1970-01-01, UTC).
    int today = 0;

    // 0 for a level never cleared with stars.
    int Stars(int level) const;
    // The highest level with stars; 0 for none.
    int HighestStarred() const;
    // Keeps the better of the stars already kept and these.
    void RecordClear(int level, int stars);
    // Today's daily level has been cleared: a day after the last one adds to the streak, a gap starts it anew.
    void RecordDailyClear();
    // The streak as it stands today: 0 once a day has been missed.
    int DailyStreakNow() const;
    bool DailyClearedToday() const { return daily.lastDay == today; }

    // Takes the stars and the streak from the save game manager's file again (after a save code put others there).
    void ReadSave();

    // Stars for a clear that used hints and undos this many times in all: 3 with none, 2 with one, else 1.
    static int StarsFor(int aidsUsed) { return aidsUsed <= 0 ? 3 : aidsUsed == 1 ? 2 : 1; }

protected:
    void OnAwake() override;

private:
    LevelStars stars;
    DailyStreak daily;
};
