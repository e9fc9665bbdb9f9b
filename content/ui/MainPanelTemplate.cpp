/*
 * Builds the title screen: a shade and a card with two fixed texts, to which the panel component
 * gets no pointers.
 */
#include "content/ui/MainPanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<MainPanel> MainPanelTemplate() {
    return engine::Template<MainPanel>("MainPanel", [](engine::SceneObject& root) -> MainPanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<MainPanel>();
        AddDim(root);
        engine::SceneObject& card = AddCard(root, {0.5f, 0.58f}, {960.0f, 520.0f});
        AddTitle(card, "Brickhaul", {0.5f, 0.68f}, 150.0f).SetFontFace(engine::FontFace::Display);
        // 920 wide leaves 20 units on either side of the 960-unit card.
        AddLabel(card, "Hint", "Tap a free brick to load it onto a lorry", {0.5f, 0.3f}, 52.0f, kBodyColour, 920.0f);
        return panel;
    });
}

}  // namespace content::ui
