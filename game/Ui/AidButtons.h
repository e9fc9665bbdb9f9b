#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Ui/PanelBeat.h"

// The undo and hint buttons on a panel (in game, game over): each click buys its aid, and each frame a button
// that cannot be used now (nothing to undo, a brick in flight, a lorry changing, too few coins) is greyed.
class AidButtons : public engine::Component {
    ENGINE_CLASS(AidButtons)

public:
    // Editor fields (optional).
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> hintButton;
    // The panel's beat: until its card has come in, the buttons are left as it keeps them.
    engine::Ref<PanelBeat> beat;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void UndoClicked();
    void HintClicked();
    static void Show(const engine::Ref<engine::Button>& button, bool usable);
};
