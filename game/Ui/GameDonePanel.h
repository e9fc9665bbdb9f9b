#pragma once
#include <array>
#include <string>

#include "base/Ui/BasePanel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The screen for a finished level, with the button to the next one; it names the level, the stars the clear
// earned and the coins the level earned.
class GameDonePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(GameDonePanel)

public:
    // Editor fields.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> levelText;  // optional
    engine::Ref<engine::Text> coinsText;  // optional
    engine::Ref<engine::Text> starsText;  // optional
    std::array<engine::Ref<engine::Image>, 3> stars;  // optional: lit for each star earned

    // The level that was cleared ("Level 7", "Daily 2027-01-03") and the stars the clear earned.
    void ShowResult(const std::string& title, int starCount);

    // The button's own click event: a listener added here runs once per click.
    engine::Event<>& OnNextClicked() const { return nextButton->onClick(); }

protected:
    void OnEnable() override;

private:
    void ShowStars();

    std::string resultTitle;
    int starCount = 0;
};
