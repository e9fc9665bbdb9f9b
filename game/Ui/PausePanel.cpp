/*
 * Runs the pause panel's setting toggles and its save code buttons. A toggle flips the value in
 * GameSettings and then redraws the labels from what is stored there, so the text follows the
 * settings rather than the click. Codes go through SaveGameManager, and their results or errors
 * appear on SaveCodePanel, which replaces nothing until there is something to show.
 */
#include "game/Ui/PausePanel.h"

#include <optional>
#include <string>

#include "base/Ui/UiManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameSettings.h"
#include "game/Ui/SaveCodePanel.h"

namespace {

// Searches the scene on each call and gives null when no settings object exists, so callers have
// to check.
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

engine::Ref<SaveCodePanel> ShowCodePanel() {
    auto* ui = Torvin::Base::UiManager::Instance().Get();
    return ui ? ui->ShowPanel<SaveCodePanel>() : engine::Ref<SaveCodePanel>();
}

// A typed code: on success the code's level comes up in play; otherwise the card says what is wrong.
void LoadTypedCode(std::optional<std::string> typed) {
    // No text came back from the prompt, so nothing is loaded and no message appears.
    if (!typed) return;
    engine::Ref<SaveGameManager> save;
    if (!SaveGameManager::TryGetInstance(save)) return;
    std::string error;
    if (save->LoadSaveCode(*typed, error)) return;
    // Drops the 11 characters of the prefix, as the card has its own introduction: "save code: too
    // short" would read "too short".
    if (error.starts_with("save code: ")) error.erase(0, 11);
    if (auto panel = ShowCodePanel()) panel->ShowMessage("Code not loaded", "That code does not work:\n" + error);
}

}  // namespace

void PausePanel::OnCreate() {
    if (saveCodeButton) saveCodeButton->onClick().AddListener({this, &PausePanel::SaveCodeClicked});
    if (loadCodeButton) loadCodeButton->onClick().AddListener({this, &PausePanel::LoadCodeClicked});
    if (soundToggle) soundToggle->onClick().AddListener({this, &PausePanel::SoundClicked});
    if (hapticsToggle) hapticsToggle->onClick().AddListener({this, &PausePanel::HapticsClicked});
    if (symbolsToggle) symbolsToggle->onClick().AddListener({this, &PausePanel::SymbolsClicked});
    if (tipsToggle) tipsToggle->onClick().AddListener({this, &PausePanel::TipsClicked});
    if (qualityToggle) qualityToggle->onClick().AddListener({this, &PausePanel::QualityClicked});
}

void PausePanel::ShowSettings() {
    // Without a settings object the labels show the defaults of PlayerSettings.
    const PlayerSettings values = Settings() ? Settings()->Values() : PlayerSettings{};
    Label(soundToggle, "Sound", values.sound);
    Label(hapticsToggle, "Vibration", values.haptics);
    Label(symbolsToggle, "Symbols", values.symbols);
    Label(tipsToggle, "Tips", values.tips);
    if (qualityToggle) {
        if (auto* text = qualityToggle->GetComponentInChildren<engine::Text>(true)) {
            text->SetText(values.highQuality ? "Quality: High" : "Quality: Low");
        }
    }
}

void PausePanel::SoundClicked() {
    // The new value is the opposite of the stored one, not of the label. With no settings object
    // nothing changes, and the redraw shows the default again.
    if (auto* s = Settings()) s->SetSound(!s->Values().sound);
    ShowSettings();
}

void PausePanel::HapticsClicked() {
    if (auto* s = Settings()) s->SetHaptics(!s->Values().haptics);
    ShowSettings();
}

void PausePanel::TipsClicked() {
    if (auto* s = Settings()) s->SetTips(!s->Values().tips);
    ShowSettings();
}

void PausePanel::SymbolsClicked() {
    if (auto* s = Settings()) s->SetSymbols(!s->Values().symbols);
    ShowSettings();
}

void PausePanel::SaveCodeClicked() {
    engine::Ref<SaveGameManager> save;
    if (!SaveGameManager::TryGetInstance(save)) return;
    // The code is made before the card is asked for, so the card opens with its code ready.
    const std::string code = save->MakeSaveCode();
    if (auto panel = ShowCodePanel()) panel->ShowCode(code);
}

void PausePanel::LoadCodeClicked() {
    // When the prompt is accepted, the answer goes to LoadTypedCode, a free function that holds no
    // pointer to this panel and so does not depend on it still being there. When it is refused,
    // the card explains the command line instead.
    if (engine::Application::AskForText("Type your save code (24 letters and digits)", LoadTypedCode)) return;
    if (auto panel = ShowCodePanel()) {
        panel->ShowMessage("Load code", "Start Brickhaul with the code:\nbrickhaul play --load-code CODE");
    }
}

void PausePanel::QualityClicked() {
    // Quality is a choice of two levels kept as a bool, so it flips like the other toggles, but
    // ShowSettings words it High or Low instead of On or Off.
    if (auto* s = Settings()) s->SetHighQuality(!s->Values().highQuality);
    ShowSettings();
}
