#pragma once
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "game/Lorry.h"

// Lorry tuning.
struct LorryVars {
    enum class StackRule { Three = 0, Across = 1, FillPlus = 2 };

    // The template a replacement lorry is made from.
    engine::Template<Lorry> fab;
    StackRule stackRule = StackRule::Three;
};

// The game's tuning asset, held by Main.
class Variables : public engine::DataAsset {
    ENGINE_CLASS(Variables)

public:
    static constexpr std::string_view MenuPath = "Torvin/Variables";

    LorryVars lorry;
};
