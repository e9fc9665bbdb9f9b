#pragma once

// The stack layout every lorry of a game loads its bricks by, chosen in the tuning (`LorryVars::stackRule`) and
// by `--stack-rule`; LorryBrickStackThree, LorryBrickStackAcross and LorryBrickStackFillPlus say how each lays
// bricks and when a load is full.
enum class StackRule { Three = 0, Across = 1, FillPlus = 2 };
