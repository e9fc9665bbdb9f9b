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

    // 1 and below are the first. An empty list with no maker throws.
    engine::Template<Level> GetLevelFab(int levelNr) const;

private:
    // The last level made, so that a retry does not make it again.
    mutable std::optional<std::pair<int, engine::Template<Level>>> made;
};
