#pragma once
#include <vector>

#include "content/levels/LevelFile.h"

namespace content {

struct NumberedLevel {
    LevelData level;
    bool generated = false;
};

// The level a number plays: the files first (numbers below 1 play the first); past them a generated level
// when `generate` holds (the shipped game), else the files again from the first (a designer's own folder).
NumberedLevel LevelForNumber(const std::vector<LevelData>& files, int number, bool generate);

// The generated level of a number: made from a seed derived from the number alone, so the same on every
// machine; harder as the number rises, with a rest now and then; its winning order checked by the rules
// before it is handed out.
LevelData MakeLevel(int number);
// The daily level of `day` (days since 1970-01-01): as hard as level `number`, made from a seed derived from
// the day, so every player gets the same level that day.
LevelData MakeDailyLevel(int number, int day);

}  // namespace content
