/*
 * Builds the top bar seen during play. The builder hangs a square pause plate in the left corner
 * and a title plate in the middle, and gives the panel the button and the title text. It adds no
 * shade, which would catch the board's taps.
 */
#include "content/ui/IngamePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<IngamePanel> IngamePanelTemplate() {
    return engine::Template<IngamePanel>("IngamePanel", [](engine::SceneObject& root) -> IngamePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<IngamePanel>();

        engine::SceneObject& pause = AddTopBarPlate(root, "PauseButton", {0.0f, 1.0f}, {kTopBarItem, kTopBarItem});
        panel.pauseButton = &pause.AddComponent<engine::Button>();
        // The width is the plate's own; the default of 820 would reach far beyond it.
        engine::Text& bars = AddLabel(pause, "PauseButtonLabel", "II", {0.5f, 0.5f}, 56.0f, kPlateTextColour, kTopBarItem);
        bars.SetFontFace(engine::FontFace::Display);

        // The title is only read: a tap on it still reaches the board.
        engine::SceneObject& title = AddTopBarPlate(root, "LevelTitlePlate", {0.5f, 1.0f}, {320.0f, kTopBarItem});
        title.GetComponent<engine::Image>()->SetRaycastTarget(false);
        panel.levelText = &AddLabel(title, "LevelTitle", "Level 1", {0.5f, 0.5f}, 60.0f, kPlateTextColour, 320.0f);
        panel.levelText->SetFontFace(engine::FontFace::Display);
        return panel;
    });
}

}  // namespace content::ui
