#include "content/ui/IngamePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<IngamePanel> IngamePanelTemplate() {
    return engine::Template<IngamePanel>("IngamePanel", [](engine::SceneObject& root) -> IngamePanel& {
        StretchRoot(root);
        return root.AddComponent<IngamePanel>();
    });
}

}  // namespace content::ui
