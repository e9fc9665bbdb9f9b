#pragma once
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"

namespace content {

struct NumberedLevel {
    LevelData level;
    bool generated = false;
    std::string kind;  // a generated level's kind (see MakeLevel); "file" for a file
};

// The level a number plays: the files first (numbers below 1 play the first); past them a generated level
// when `generate` holds (the shipped game), else the files again from the first (a designer's own folder).
NumberedLevel LevelForNumber(const std::vector<LevelData>& files, int number, bool generate);

// The generated level of a number: several candidates are made from seeds derived from the number alone (so the
// same on every machine), each a pile of some kind with its winning order checked by the rules, and the one whose
// difficulty lies nearest the number's target is kept. `kind`, when given, receives the kind of level made, as a
// player would tell levels apart: footprint, height, pens, turned bricks, lanes and lorries per lane, and whether
// a lane must be bought ("towers/h5/2l:1+2/buy" and the like).
LevelData MakeLevel(int number, std::string* kind = nullptr);
// The daily level of `day` (days since 1970-01-01): made to the plan of level `number`, from a seed derived from
// the day, so every player gets the same level that day.
LevelData MakeDailyLevel(int number, int day);

// What the curve aims at for a generated number, 0 (a stroll) to 100 (every skilled player loses): it rises over
// each block of ten to a hard tenth level, rests at the start of the next block, and the blocks rise until
// about level 300, then hold.
int TargetDifficulty(int number);
// About how many bricks a generated number's level has: from 24 at level 21, growing with the curve to about
// 100-126 from level 200 on.
int PlannedBricks(int number);
// The coins a player who cleared every level before `number` would hold, with the files as LevelForNumber plays
// them: a file level pays 5 for every three bricks and costs the price of its first buy object, if it has one (the
// shipped files are made to need it); a generated level pays 5 for every three bricks and costs the lane it is
// made to need. Generated levels count the shipped files' 485 coins before them. Levels past 1000 hold the
// coins of the same place among the seventy before 1000.
int CoinsAtStart(const std::vector<LevelData>& files, int number, bool generate);

}  // namespace content
