#pragma once
#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The screen for a lost level, with the button that tries it again.
class GameOverPanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(GameOverPanel)

public:
    // Editor field.
    engine::Ref<engine::Button> retryButton;

    // The button's own click event: a listener added here runs once per click.
    engine::Event<>& OnRetryClicked() const { return retryButton->onClick(); }
};
