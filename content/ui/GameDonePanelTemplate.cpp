#include "content/ui/GameDonePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<GameDonePanel> GameDonePanelTemplate() {
    return engine::Template<GameDonePanel>("GameDonePanel", [](engine::SceneObject& root) -> GameDonePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<GameDonePanel>();
        AddDim(root);
        AddTitle(root, "Level Complete!", {0.5f, 0.62f});
        panel.nextButton = &AddButton(root, "NextButton", "Next", {0.5f, 0.42f});
        return panel;
    });
}

}  // namespace content::ui
