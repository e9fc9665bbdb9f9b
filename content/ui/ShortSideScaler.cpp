/*
 * Sets the canvas's scale factor from the current screen size; without a Canvas on the object,
 * nothing happens.
 */
#include "content/ui/ShortSideScaler.h"

#include "content/ui/UiStyle.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

void ShortSideScaler::Apply() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetConstantScaleFactor(UiScale(engine::Screen::size()));
}

}  // namespace content::ui
