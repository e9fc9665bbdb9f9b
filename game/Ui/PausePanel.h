#pragma once
#include "base/Ui/BasePanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The pause screen: resume, restart the level, the player's switches (each a button that flips it), and the
// save code to take the game to another device or to bring it from one.
class PausePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(PausePanel)

public:
    // Editor fields.
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> soundToggle;
    engine::Ref<engine::Button> hapticsToggle;
    engine::Ref<engine::Button> symbolsToggle;
    engine::Ref<engine::Button> tipsToggle;  // "Tips: On" / "Tips: Off"
    engine::Ref<engine::Button> saveCodeButton;  // shows the save code
    engine::Ref<engine::Button> loadCodeButton;  // asks for one (the page's text box; the desktop says how)
    engine::Ref<engine::Button> qualityToggle;  // "Quality: High" / "Quality: Low"

    // Writes each switch's state into its toggle's label ("Sound: On").
    void ShowSettings();

protected:
    void OnCreate() override;
    void OnEnable() override { ShowSettings(); }

private:
    void SoundClicked();
    void HapticsClicked();
    void SymbolsClicked();
    void TipsClicked();
    void SaveCodeClicked();
    void LoadCodeClicked();
    void QualityClicked();
};
