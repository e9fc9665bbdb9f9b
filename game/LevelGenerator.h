#pragma once
#include <vector>

#include "base/TestVariable.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "game/Level.h"

// The level templates in playing order; level number 1 is the first.
class LevelGenerator : public engine::DataAsset {
    ENGINE_CLASS(LevelGenerator)

public:
    static constexpr std::string_view MenuPath = "Torvin/LevelGenerator";

    Torvin::Base::TestVariable<engine::Template<Level>> testLevel;
    std::vector<engine::Template<Level>> levels;

    // Numbers past the end wrap round to the first; 1 and below are the first. An empty list throws.
    const engine::Template<Level>& GetLevelFab(int levelNr) const;
};
