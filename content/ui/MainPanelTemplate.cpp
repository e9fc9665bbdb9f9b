#include "content/ui/MainPanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<MainPanel> MainPanelTemplate() {
    return engine::Template<MainPanel>("MainPanel", [](engine::SceneObject& root) -> MainPanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<MainPanel>();
        AddDim(root);
        AddTitle(root, "Brickhaul", {0.5f, 0.66f}, 150.0f);
        engine::Text& hint = AddTitle(root, "Tap a free brick to load it onto a lorry", {0.5f, 0.5f}, 56.0f);
        hint.sceneObject().SetName("Hint");
        return panel;
    });
}

}  // namespace content::ui
