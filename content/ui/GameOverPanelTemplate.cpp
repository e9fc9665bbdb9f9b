/*
 * Builds the game-over screen under the given root: a shade, then a card with the title, the
 * reason and two buttons side by side. The panel and the undo aid are separate components on the
 * root, each given its own button.
 */
#include "content/ui/GameOverPanelTemplate.h"

#include "content/ui/UiStyle.h"
#include "game/LevelAids.h"
#include "game/Ui/AidButtons.h"
#include "game/Ui/PanelBeat.h"

namespace content::ui {

engine::Template<GameOverPanel> GameOverPanelTemplate() {
    return engine::Template<GameOverPanel>("GameOverPanel", [](engine::SceneObject& root) -> GameOverPanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<GameOverPanel>();
        AddDim(root);
        // High on the screen: the lanes, with the lorry that failed, stay in view below the card.
        engine::SceneObject& card = AddCard(root, {0.5f, 0.7f}, {900.0f, 560.0f});
        AddTitle(card, "Game Over", {0.5f, 0.8f}, 100.0f).SetFontFace(engine::FontFace::Display);
        panel.reasonText = &AddLabel(card, "GameOverReason", "Mixed colours on one lorry", {0.5f, 0.56f}, 60.0f,
                                     kAlertColour);
        panel.retryButton = &AddButton(card, "RetryButton", "Retry", {0.28f, 0.24f}, ButtonStyle::Primary, {380.0f, 150.0f});
        auto& aids = root.AddComponent<AidButtons>();
        // The two buttons' anchors are 0.44 * 900 = 396 units apart and each is 380 wide, which
        // leaves a gap of 16.
        aids.undoButton = &AddAidButton(card, "UndoButton", "Undo", LevelAids::kUndoPrice, {0.72f, 0.24f}, {380.0f, 150.0f});
        // One beat serves both components, so it is created before either is given it.
        panel.beat = &root.AddComponent<PanelBeat>();
        aids.beat = panel.beat;
        return panel;
    });
}

}  // namespace content::ui
