#pragma once
#include <functional>
#include <memory>

#include "content/levels/LevelFile.h"
#include "game/PositionJudge.h"
#include "game/StackRule.h"

namespace content {

// The judge of a level's positions for the game (the hint, the pile-lost warning): the level solver's search
// from a position, worked in slices. The maker reads the level's blocking once per stack rule, on first use,
// and each judge it makes keeps its own search memory.
std::function<std::unique_ptr<PositionJudge>(StackRule)> SolverJudgeMaker(const LevelData& level);

// The budget of states of each search of a judge: enough for every shipped level and generated levels 21-1000
// from their start, and the whole search memory (a few MB) is made when the level is built.
inline constexpr long long kJudgeStateBudget = 400'000;

}  // namespace content
