/*
 * Keeps the best stars per level and the daily streak in memory and mirrors them to the save file
 * as JSON. Reading goes through ReadKey to the from_json functions, which drop bad values instead
 * of throwing; a recorded change updates memory first, then WriteKey saves the whole record.
 * Without a save file both helpers do nothing.
 */
#include "game/PlayerProgress.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "game/CalendarDay.h"
#include "game/SaveData100.h"
#include "game/SaveGameManager.h"

void to_json(nlohmann::json& j, const LevelStars& stars) {
    j = nlohmann::json::object();
    for (const auto& [level, count] : stars.best) j[std::to_string(level)] = count;
}

void from_json(const nlohmann::json& j, LevelStars& stars) {
    stars.best.clear();
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        int level = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
        // from_chars stops at the first non-digit: "12a" parses as 12 but ends short of the key's
        // end, so it is skipped.
        if (error != std::errc() || end != key.data() + key.size() || level < 1 || level > SaveData100::MaxLevel) continue;
        if (!value.is_number_integer()) continue;
        const auto count = value.get<long long>();
        if (count >= 1 && count <= 3) stars.best[level] = static_cast<int>(count);
    }
}

void to_json(nlohmann::json& j, const DailyStreak& daily) {
    j = {{"day", daily.lastDay >= 0 ? CalendarDay::Text(daily.lastDay) : std::string()}, {"streak", daily.streak}};
}

void from_json(const nlohmann::json& j, DailyStreak& daily) {
    // Reset first, so that every early return below means no streak.
    daily = DailyStreak{};
    if (!j.is_object()) return;
    const auto day = j.find("day");
    const auto streak = j.find("streak");
    if (day == j.end() || !day->is_string() || streak == j.end() || !streak->is_number_integer()) return;
    const auto parsed = CalendarDay::Parse(day->get<std::string>());
    const auto count = streak->get<long long>();
    // Both members are checked before either is stored, and the count before it is narrowed to
    // int.
    if (!parsed || *parsed < 0 || count < 1 || count > 1'000'000) return;
    daily.lastDay = *parsed;
    daily.streak = static_cast<int>(count);
}

namespace {

// Read from the loaded contents rather than through the typed load: a key of the wrong shape must not mark the
// whole file damaged.
template <class T>
void ReadKey(std::string_view key, T& into) {
    engine::SaveFile* file = SaveGameManager::File();
    if (!file) return;
    const nlohmann::json& contents = file->contents();
    if (!contents.is_object()) return;
    const auto stored = contents.find(key);
    if (stored == contents.end() || !stored->is_object()) return;
    if (const auto value = stored->find("value"); value != stored->end()) from_json(*value, into);
}

template <class T>
void WriteKey(std::string_view key, const T& value) {
    if (engine::SaveFile* file = SaveGameManager::File()) file->Save<T>(key, value);
}

}  // namespace

void PlayerProgress::OnAwake() { ReadSave(); }

void PlayerProgress::ReadSave() {
    ReadKey(StarsKey, stars);
    ReadKey(DailyKey, daily);
}

int PlayerProgress::Stars(int level) const {
    const auto it = stars.best.find(level);
    return it == stars.best.end() ? 0 : it->second;
}

int PlayerProgress::HighestStarred() const { return stars.best.empty() ? 0 : stars.best.rbegin()->first; }

void PlayerProgress::RecordClear(int level, int count) {
    count = std::clamp(count, 1, 3);
    // An uncleared level has 0 stars, so its first clear always gets past this; an equal result
    // writes nothing.
    if (Stars(level) >= count) return;
    stars.best[level] = count;
    WriteKey(StarsKey, stars);
}

void PlayerProgress::RecordDailyClear() {
    if (daily.lastDay == today) return;
    // Needs the old lastDay, so it comes before the update. With lastDay 100 and streak 4, a clear
    // on day 101 gives 5, one on day 103 gives 1.
    daily.streak = daily.lastDay == today - 1 ? daily.streak + 1 : 1;
    daily.lastDay = today;
    WriteKey(DailyKey, daily);
}

// Yesterday still counts, as today's level may yet be cleared. A missed day only shows 0 here; the
// stored streak stays until the next clear.
int PlayerProgress::DailyStreakNow() const { return daily.lastDay >= today - 1 ? daily.streak : 0; }
