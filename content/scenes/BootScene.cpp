/*
 * Builds two objects: a canvas whose progress bar starts empty, and a loader that is handed a
 * reference to the bar's image, so the canvas has to be built first.
 */
#include "content/scenes/BootScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/LoadScene.h"

namespace content {

void BuildBootScene() {
    auto canvas = engine::SceneObject::Create("BootCanvas");
    canvas->SetLayer(5);
    auto bar = canvas->CreateChild("ProgressBar");
    bar->SetLayer(5);
    auto& fill = bar->AddComponent<engine::Image>();
    fill.SetColor({0.98f, 0.76f, 0.18f, 1.0f});
    fill.SetFillAmount(0.0f);

    auto loader = engine::SceneObject::Create("Loader");
    loader->AddComponent<LoadScene>().barFill = engine::Ref<engine::Image>(fill);
}

}  // namespace content
