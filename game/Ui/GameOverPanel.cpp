/*
 * Finds the failed lorry when the panel opens and flashes its outline until the beat's delay has
 * passed. The outline reference is held only while the panel is enabled.
 */
#include "game/Ui/GameOverPanel.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/Lorry.h"
#include "game/Ui/PanelBeat.h"

void GameOverPanel::OnEnable() {
    failedOutline = {};
    for (Lorry* lorry : engine::FindObjectsOfType<Lorry>()) {
        // Lorries without a brick stack are skipped; if several have failed, the last one with an
        // outline is marked.
        if (!lorry->BrickStack() || !lorry->IsFailed()) continue;
        if (auto* outline = lorry->GetComponent<engine::Outline>()) failedOutline = engine::Ref<engine::Outline>(*outline);
    }
    if (reasonText) reasonText->SetText("Mixed colours on one lorry");
}

void GameOverPanel::OnDisable() {
    if (failedOutline) failedOutline->SetEnabled(false);
    failedOutline = {};
}

void GameOverPanel::OnFrame() {
    if (!failedOutline) return;
    const double t = beat ? beat->Elapsed() : 1.0;
    const double delay = beat ? beat->delay : 0.0;
    // Five flashes in the beat, then it stays marked.
    const bool on = t >= delay || std::fmod(t * 5.0 / std::max(delay, 1e-6), 1.0) < 0.5;
    failedOutline->SetEnabled(on);
}
