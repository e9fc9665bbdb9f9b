#pragma once
#include <string>

#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The screen behind a level in play: the level's title and the pause button in the top bar.
class IngamePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(IngamePanel)

public:
    // Editor fields (optional).
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> pauseButton;
    // Shows SaveGameManager::DamagedSaveNotice on the first screen of the run, for kNoticeSeconds; the text
    // and the plate it stands on (its parent) are hidden otherwise.
    engine::Ref<engine::Text> noticeText;
    static constexpr double kNoticeSeconds = 8.0;

    // The title of the level in play ("Level 7", "Daily 2027-01-03"); until one is given, the saved level's.
    void SetTitle(std::string title);

protected:
    // Each level shows the panel afresh: the title follows the saved level number.
    void OnEnable() override;

private:
    void ShowNoticeOnce();
    engine::SceneObject& NoticePlate();
    engine::Routine HideNoticeCo();

    std::string title;
};
