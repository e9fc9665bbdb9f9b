/*
 * Passes clicks on two optional buttons to the level's aids, and each frame enables or greys those
 * buttons by what the aids say can be used now.
 */
#include "game/Ui/AidButtons.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelAids.h"

namespace {

constexpr float kGreyedAlpha = 0.4f;

}  // namespace

void AidButtons::OnCreate() {
    if (undoButton) undoButton->onClick().AddListener({this, &AidButtons::UndoClicked});
    if (hintButton) hintButton->onClick().AddListener({this, &AidButtons::HintClicked});
}

void AidButtons::OnFrame() {
    if (beat && !beat->CameIn()) return;
    engine::Ref<LevelAids> aids;
    // Without a LevelAids instance both buttons count as unusable.
    const bool found = LevelAids::TryGetInstance(aids);
    Show(undoButton, found && aids->CanUndo());
    Show(hintButton, found && aids->CanHint());
}

void AidButtons::Show(const engine::Ref<engine::Button>& button, bool usable) {
    // Colours are touched only when the state flips, not every frame.
    if (!button || button->interactable() == usable) return;
    button->SetInteractable(usable);
    const float alpha = usable ? 1.0f : kGreyedAlpha;
    if (auto* face = button->GetComponent<engine::Image>()) {
        glm::vec4 c = face->color();
        // Only the alpha changes, to 0.4 when greyed and to a full 1 when usable again, whatever
        // it was before.
        face->SetColor({c.r, c.g, c.b, alpha});
    }
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
        glm::vec4 c = label->color();
        label->SetColor({c.r, c.g, c.b, alpha});
    }
}

void AidButtons::UndoClicked() {
    engine::Ref<LevelAids> aids;
    // The instance is looked up at each click, and a click without one does nothing.
    if (LevelAids::TryGetInstance(aids)) aids->Undo();
}

void AidButtons::HintClicked() {
    engine::Ref<LevelAids> aids;
    if (LevelAids::TryGetInstance(aids)) aids->Hint();
}
