#include "content/ui/SafeAreaFitter.h"

#include "content/ui/UiStyle.h"
#include "engine/camera/Screen.h"

namespace content::ui {

void SafeAreaFitter::Fit() {
    // In canvas units: the canvas keeps kReferenceShortSide units across the screen's shorter side.
    const glm::vec4 insets = engine::Screen::safeInsets() / UiScale(engine::Screen::size());
    if (insets == fitted_) return;
    fitted_ = insets;
    const glm::vec2 shift((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f);
    const glm::vec2 shrink(insets.x + insets.z, insets.y + insets.w);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(shift);
        rect->SetSizeDelta(-shrink);
    }
    if (bleed) {
        bleed->SetAnchoredPosition(-shift);
        bleed->SetSizeDelta(shrink);
    }
}

}  // namespace content::ui
