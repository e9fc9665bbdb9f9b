#pragma once
#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The screen for a finished level, with the button to the next one.
class GameDonePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(GameDonePanel)

public:
    // Editor field.
    engine::Ref<engine::Button> nextButton;

    // The button's own click event: a listener added here runs once per click.
    engine::Event<>& OnNextClicked() const { return nextButton->onClick(); }
};
