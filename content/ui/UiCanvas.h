#pragma once
#include <memory>

#include "base/Ui/UiElementsCollection.h"

namespace content::ui {

// Every panel and overlay of the game.
std::shared_ptr<Torvin::Base::UiElementsCollection> GameUiElements();

// The UI: its camera ("UiCamera") with the canvas below it ("UiCanvas", on the UI layer) that carries the
// UiManager. The canvas sits below the camera so that the two survive scene loads together with the manager.
void BuildUiCanvas();

}  // namespace content::ui
