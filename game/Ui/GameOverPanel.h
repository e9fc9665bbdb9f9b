#pragma once
#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PanelBeat;

// The screen for a lost level, with the button that tries it again. While its look waits for the beat, the
// lorry that failed flashes; its outline stays on after.
class GameOverPanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(GameOverPanel)

public:
    // Editor fields.
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Text> reasonText;  // optional
    engine::Ref<PanelBeat> beat;           // optional

    // The button's own click event: a listener added here runs once per click.
    engine::Event<>& OnRetryClicked() const { return retryButton->onClick(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Outline> failedOutline;
};
