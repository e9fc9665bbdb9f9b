#pragma once
#include <string>

#include "base/Ui/BasePanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Over the pause screen: the save code to write down, or what became of one the player typed in; its back
// button returns to the pause screen.
class SaveCodePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(SaveCodePanel)

public:
    // Editor fields.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> codeText;
    engine::Ref<engine::Text> noteText;
    engine::Ref<engine::Button> backButton;

    // The code of the progress as it is now, in groups of four, and how to use it.
    void ShowCode(const std::string& code);
    // A title and a few lines in place of the code.
    void ShowMessage(const std::string& title, const std::string& text);

protected:
    void OnCreate() override;

private:
    void BackClicked();
};
