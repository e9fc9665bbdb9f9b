#include "content/ui/GameOverPanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<GameOverPanel> GameOverPanelTemplate() {
    return engine::Template<GameOverPanel>("GameOverPanel", [](engine::SceneObject& root) -> GameOverPanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<GameOverPanel>();
        AddDim(root);
        AddTitle(root, "Game Over", {0.5f, 0.62f});
        panel.retryButton = &AddButton(root, "RetryButton", "Retry", {0.5f, 0.42f});
        return panel;
    });
}

}  // namespace content::ui
