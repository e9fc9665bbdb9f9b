#pragma once
#include <memory>

#include "base/Components/GameModeController.h"
#include "base/Singleton.h"
#include "engine/core/Ref.h"

class Variables;
class TestVariables;

// The game's entry point in the main scene: asks for 60 frames per second, holds the tuning assets and
// enters the level mode on its first frame.
class Main : public Torvin::Base::Singleton<Main> {
    ENGINE_CLASS(Main)

public:
    // Editor fields.
    std::shared_ptr<::Variables> variables;
    std::shared_ptr<::TestVariables> testVariables;

    const std::shared_ptr<::Variables>& Variables() const { return variables; }
    const std::shared_ptr<::TestVariables>& TestVariables() const { return testVariables; }
    engine::Ref<Torvin::Base::GameModeController> GameController() const { return gameController; }

protected:
    void OnAwake() override;
    void OnFirstFrame() override;

private:
    // Vibrates once; nothing calls it.
    void NoFunction();

    engine::Ref<Torvin::Base::GameModeController> gameController;
};
