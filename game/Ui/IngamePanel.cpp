#include "game/Ui/IngamePanel.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/SaveGameManager.h"

void IngamePanel::OnEnable() {
    if (!levelText) return;
    // Looked up quietly: a panel shown without a save game (a bare UI) just keeps its text.
    const auto saves = engine::FindObjectsOfType<SaveGameManager>();
    if (!saves.empty()) levelText->SetText("Level " + std::to_string(saves.front()->Level()));
}
