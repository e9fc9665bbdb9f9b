#include "content/ui/PausePanelTemplate.h"

#include "content/ui/LevelsPanelTemplate.h"
#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<PausePanel> PausePanelTemplate() {
    return engine::Template<PausePanel>("PausePanel", [](engine::SceneObject& root) -> PausePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<PausePanel>();
        AddDim(root);
        // Fits the shorter side of a landscape screen too (1080 units).
        engine::SceneObject& card = AddCard(root, {0.5f, 0.5f}, {820.0f, 1000.0f});
        AddTitle(card, "Paused", {0.5f, 0.925f}, 84.0f).SetFontFace(engine::FontFace::Display);
        const glm::vec2 size(600.0f, 100.0f);
        panel.resumeButton = &AddButton(card, "ResumeButton", "Resume", {0.5f, 0.80f}, ButtonStyle::Primary, size);
        panel.restartButton = &AddButton(card, "RestartButton", "Restart level", {0.5f, 0.69f}, ButtonStyle::Primary, size);
        AddLevelMapRow(root, card, 0.58f, size);
        const glm::vec2 half(292.0f, 100.0f);
        // The sound and the tips side by side.
        panel.soundToggle = &AddButton(card, "SoundToggle", "Sound: On", {0.322f, 0.47f}, ButtonStyle::Toggle, half);
        panel.tipsToggle = &AddButton(card, "TipsToggle", "Tips: On", {0.678f, 0.47f}, ButtonStyle::Toggle, half);
        panel.hapticsToggle = &AddButton(card, "HapticsToggle", "Vibration: On", {0.5f, 0.36f}, ButtonStyle::Toggle, size);
        // Two looks side by side: the colour symbols and the picture's quality.
        panel.symbolsToggle = &AddButton(card, "SymbolsToggle", "Symbols: On", {0.322f, 0.25f}, ButtonStyle::Toggle, half);
        panel.qualityToggle = &AddButton(card, "QualityToggle", "Quality: High", {0.678f, 0.25f}, ButtonStyle::Toggle, half);
        // Their labels are the longest of the half-width rows: a size smaller keeps them inside their buttons.
        for (engine::Button* toggle : {panel.symbolsToggle.Get(), panel.qualityToggle.Get()}) {
            if (auto* label = toggle->GetComponentInChildren<engine::Text>(true)) label->SetFontSize(50.0f);
        }
        // The save code, to take the game to another device, side by side on the last row.
        panel.saveCodeButton = &AddButton(card, "SaveCodeButton", "Save code", {0.322f, 0.14f}, ButtonStyle::Toggle, half);
        panel.loadCodeButton = &AddButton(card, "LoadCodeButton", "Load code", {0.678f, 0.14f}, ButtonStyle::Toggle, half);
        return panel;
    });
}

}  // namespace content::ui
