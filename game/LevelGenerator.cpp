/*
 * Chooses a level template by number, keeping just the latest made numbered level and the latest
 * made daily one.
 */
#include "game/LevelGenerator.h"

#include <stdexcept>

engine::Template<Level> LevelGenerator::GetLevelFab(int levelNr) const {
    const long long n = static_cast<long long>(levels.size());
    const long long number = levelNr >= 2 ? levelNr : 1;
    if (number <= n) return levels[static_cast<std::size_t>(number - 1)];
    if (makeLevel) {
        if (!made || made->first != number) made.emplace(static_cast<int>(number), makeLevel(static_cast<int>(number)));
        return made->second;
    }
    if (levels.empty()) throw std::out_of_range("Index was out of range: the level list is empty");
    // With 3 listed levels, number 5 gives index (5 - 1) % 3 = 1, the second level.
    return levels[static_cast<std::size_t>((number - 1) % n)];
}

engine::Template<Level> LevelGenerator::GetDailyFab(int levelNr, int day) const {
    if (!makeDaily) return GetLevelFab(levelNr);
    // Numbers below 2 become 1 before the lookup, so they share one template per day.
    const std::pair<int, int> key(levelNr >= 2 ? levelNr : 1, day);
    if (!madeDaily || madeDaily->first != key) madeDaily.emplace(key, makeDaily(key.first, day));
    return madeDaily->second;
}
