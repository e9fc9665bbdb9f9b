#pragma once
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "game/Lorry.h"
#include "game/StackRule.h"

// Lorry tuning.
struct LorryVars {
    using StackRule = ::StackRule;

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
