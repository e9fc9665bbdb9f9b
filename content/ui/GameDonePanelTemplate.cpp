/*
 * Builds the screen shown over a finished level. The template's builder fills the root it is given
 * with a shade, then a card carrying both texts and the button, and leaves pointers to these three
 * in the panel component.
 */
#include "content/ui/GameDonePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<GameDonePanel> GameDonePanelTemplate() {
    return engine::Template<GameDonePanel>("GameDonePanel", [](engine::SceneObject& root) -> GameDonePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<GameDonePanel>();
        AddDim(root);
        engine::SceneObject& card = AddCard(root, {0.5f, 0.6f}, {900.0f, 640.0f});
        engine::Text& title = AddTitle(card, "Level complete!", {0.5f, 0.8f}, 96.0f);
        // AddTitle takes no object name, so it is set here.
        title.sceneObject().SetName("LevelDoneTitle");
        title.SetFontFace(engine::FontFace::Display);
        panel.levelText = &title;
        panel.coinsText = &AddLabel(card, "LevelCoins", "+0 coins", {0.5f, 0.55f}, 72.0f, kTitleColour);
        panel.coinsText->SetFontFace(engine::FontFace::Display);
        panel.nextButton = &AddButton(card, "NextButton", "Next", {0.5f, 0.22f}, ButtonStyle::Primary, {520.0f, 150.0f});
        return panel;
    });
}

}  // namespace content::ui
