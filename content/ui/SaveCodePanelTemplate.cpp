/*
 * Builds the save code screen under the given root: a shade, then a card with a title, the code, a
 * note and a back button. The panel keeps pointers to all three texts and the button, so it can
 * change them after the screen is built.
 */
#include "content/ui/SaveCodePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<SaveCodePanel> SaveCodePanelTemplate() {
    return engine::Template<SaveCodePanel>("SaveCodePanel", [](engine::SceneObject& root) -> SaveCodePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<SaveCodePanel>();
        AddDim(root);
        engine::SceneObject& card = AddCard(root, {0.5f, 0.5f}, {900.0f, 720.0f});
        panel.titleText = &AddLabel(card, "SaveCodeTitle", "Save code", {0.5f, 0.85f}, 88.0f, kTitleColour);
        panel.titleText->SetFontFace(engine::FontFace::Display);
        // Six groups of four, in two lines, in the display face, large enough to copy from across a table.
        panel.codeText = &AddLabel(card, "SaveCodeText", "", {0.5f, 0.6f}, 72.0f, kTitleColour, 860.0f);
        panel.codeText->SetFontFace(engine::FontFace::Display);
        panel.noteText = &AddLabel(card, "SaveCodeNote", "", {0.5f, 0.36f}, 40.0f, kBodyColour, 860.0f);
        panel.backButton = &AddButton(card, "SaveCodeBackButton", "Back", {0.5f, 0.14f}, ButtonStyle::Primary,
                                      {520.0f, 130.0f});
        return panel;
    });
}

}  // namespace content::ui
