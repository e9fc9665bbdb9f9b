#pragma once
#include "engine/core/DataAsset.h"

// Test switches for the game; it has none yet.
class TestVariables : public engine::DataAsset {
    ENGINE_CLASS(TestVariables)

public:
    static constexpr std::string_view MenuPath = "Torvin/TestVariables";
};
