/*
 * Builds the pause screen. The builder stacks five buttons of one size on a card over a shade and
 * gives the panel component a pointer to each, two for actions and three for toggles.
 */
#include "content/ui/PausePanelTemplate.h"

#include "content/ui/UiStyle.h"

namespace content::ui {

engine::Template<PausePanel> PausePanelTemplate() {
    return engine::Template<PausePanel>("PausePanel", [](engine::SceneObject& root) -> PausePanel& {
        StretchRoot(root);
        auto& panel = root.AddComponent<PausePanel>();
        AddDim(root);
        // Fits the shorter side of a landscape screen too (1080 units).
        engine::SceneObject& card = AddCard(root, {0.5f, 0.5f}, {820.0f, 1000.0f});
        AddTitle(card, "Paused", {0.5f, 0.9f}, 96.0f).SetFontFace(engine::FontFace::Display);
        const glm::vec2 size(600.0f, 124.0f);
        // The card is 1000 units high, so an anchor step of 0.15 is 150 units and leaves 26
        // between buttons 124 high; the 0.16 step sets the toggles apart.
        panel.resumeButton = &AddButton(card, "ResumeButton", "Resume", {0.5f, 0.75f}, ButtonStyle::Primary, size);
        panel.restartButton = &AddButton(card, "RestartButton", "Restart level", {0.5f, 0.6f}, ButtonStyle::Primary, size);
        panel.soundToggle = &AddButton(card, "SoundToggle", "Sound: On", {0.5f, 0.44f}, ButtonStyle::Toggle, size);
        panel.hapticsToggle = &AddButton(card, "HapticsToggle", "Vibration: On", {0.5f, 0.29f}, ButtonStyle::Toggle, size);
        panel.symbolsToggle = &AddButton(card, "SymbolsToggle", "Symbols: On", {0.5f, 0.14f}, ButtonStyle::Toggle, size);
        return panel;
    });
}

}  // namespace content::ui
