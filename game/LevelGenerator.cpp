#include "game/LevelGenerator.h"

#include <stdexcept>

const engine::Template<Level>& LevelGenerator::GetLevelFab(int levelNr) const {
    if (levels.empty()) throw std::out_of_range("Index was out of range: the level list is empty");
    const long long n = static_cast<long long>(levels.size());
    const long long index = levelNr >= 2 ? (static_cast<long long>(levelNr) - 1) % n : 0;
    return levels[static_cast<std::size_t>(index)];
}
