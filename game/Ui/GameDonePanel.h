#pragma once
#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The screen for a finished level, with the button to the next one; it names the level and the coins the
// level earned.
class GameDonePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(GameDonePanel)

public:
    // Editor fields.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> levelText;  // optional
    engine::Ref<engine::Text> coinsText;  // optional

    // The button's own click event: a listener added here runs once per click.
    engine::Event<>& OnNextClicked() const { return nextButton->onClick(); }

protected:
    void OnEnable() override;
};
