/*
 * Turns clicks on the player's switches into changes of GameSettings and shows the result. A click
 * flips the stored value and then rewrites all the labels from the settings, so the panel keeps no
 * copy of its own that could drift from them.
 */
#include "game/Ui/PausePanel.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/Ui/GameSettings.h"

namespace {

// Searched for on each call, so no pointer is kept between clicks; null when there is none.
GameSettings* Settings() {
    const auto found = engine::FindObjectsOfType<GameSettings>();
    return found.empty() ? nullptr : found.front();
}

void Label(const engine::Ref<engine::Button>& toggle, const char* what, bool on) {
    if (!toggle) return;
    if (auto* text = toggle->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(std::string(what) + (on ? ": On" : ": Off"));
    }
}

}  // namespace

void PausePanel::OnCreate() {
    if (soundToggle) soundToggle->onClick().AddListener({this, &PausePanel::SoundClicked});
    if (hapticsToggle) hapticsToggle->onClick().AddListener({this, &PausePanel::HapticsClicked});
    if (symbolsToggle) symbolsToggle->onClick().AddListener({this, &PausePanel::SymbolsClicked});
}

void PausePanel::ShowSettings() {
    // Without a settings object the labels show the PlayerSettings defaults, and clicks change
    // nothing.
    const PlayerSettings values = Settings() ? Settings()->Values() : PlayerSettings{};
    Label(soundToggle, "Sound", values.sound);
    Label(hapticsToggle, "Vibration", values.haptics);
    Label(symbolsToggle, "Symbols", values.symbols);
}

void PausePanel::SoundClicked() {
    if (auto* s = Settings()) s->SetSound(!s->Values().sound);
    ShowSettings();
}

void PausePanel::HapticsClicked() {
    if (auto* s = Settings()) s->SetHaptics(!s->Values().haptics);
    ShowSettings();
}

void PausePanel::SymbolsClicked() {
    if (auto* s = Settings()) s->SetSymbols(!s->Values().symbols);
    ShowSettings();
}
