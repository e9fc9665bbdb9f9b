#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The level map's and the daily level's buttons on a panel (pause, done): they open the map and play the
// day's level; the daily button shows the streak each time the panel is shown.
class LevelMapButtons : public engine::Component {
    ENGINE_CLASS(LevelMapButtons)

public:
    // Editor fields.
    engine::Ref<engine::Button> levelsButton;
    engine::Ref<engine::Button> dailyButton;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void LevelsClicked();
    void DailyClicked();
};
