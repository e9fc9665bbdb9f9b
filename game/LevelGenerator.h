#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "base/TestVariable.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "game/Level.h"

// The level templates in playing order; level number 1 is the first. Past the list, a level is made for the
// number when the generator has a maker (the shipped game); without one the numbers wrap round the list.
class LevelGenerator : public engine::DataAsset {
    ENGINE_CLASS(LevelGenerator)

public:
    static constexpr std::string_view MenuPath = "Torvin/LevelGenerator";

    Torvin::Base::TestVariable<engine::Template<Level>> testLevel;
    std::vector<engine::Template<Level>> levels;
    // The template of a number past the list; the same number must always give the same level.
    std::function<engine::Template<Level>(int levelNr)> makeLevel;
    // The day's level, as hard as level `levelNr`: the same day and number must always give the same level.
    std::function<engine::Template<Level>(int levelNr, int day)> makeDaily;

    // 1 and below are the first. An empty list with no maker throws.
    engine::Template<Level> GetLevelFab(int levelNr) const;
    // The daily level of `day` (days since 1970-01-01) at the difficulty of `levelNr`; without a maker, the
    // level of that number.
    engine::Template<Level> GetDailyFab(int levelNr, int day) const;

private:
    // The last level made, so that a retry does not make it again.
    mutable std::optional<std::pair<int, engine::Template<Level>>> made;
    mutable std::optional<std::pair<std::pair<int, int>, engine::Template<Level>>> madeDaily;
};
