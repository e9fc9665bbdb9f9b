/*
 * Each frame decides whether the tutorial hand is still wanted, finds a brick the player may take
 * and points the overlay at its top. The search result is kept between frames, while the screen
 * point is worked out anew, so it follows a moving brick or camera. Once done_ is set, nothing
 * here runs again.
 */
#include "game/Ui/TutorialHand.h"

#include "base/Ui/UiManager.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/select/Selectable.h"
#include "game/Brick.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/SaveGameManager.h"
#include "game/Ui/HandOverlay.h"

using Torvin::Base::UiManager;

void TutorialHand::OnFrame() {
    if (done_) return;
    const auto* mode = GetComponent<LevelMode>();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    if (!level) return;
    const auto ui = UiManager::Instance();
    const auto save = SaveGameManager::Instance();
    if (!ui || !save) return;
    const bool tapped = engine::Input::GetButtonDown() || !engine::Input::fingers().empty();
    if (save->Level() != 1 || tapped) {
        if (shown_) {
            if (const auto hand = ui->GetOverlay<HandOverlay>()) hand->FollowPointer();
            ui->HideOverlay<HandOverlay>();
        }
        // On another level with the hand never shown and no tap, done_ stays false, so the hand
        // can still appear if the saved level becomes 1.
        done_ = shown_ || tapped;
        return;
    }
    // The first free brick changes only with the pile (a brick tested, or taken), so the pile is searched
    // again only then, or when the brick found is gone.
    if (scannedLevel_.Get() != level.Get() || scannedAt_ != Brick::PileChanges() || (found_ && !first_)) {
        scannedLevel_ = level;
        scannedAt_ = Brick::PileChanges();
        first_ = {};
        for (const auto& brick : level->PileBricks()) {
            const auto* selectable = brick ? brick->GetComponent<engine::Selectable>() : nullptr;
            if (brick && brick->Removable() && selectable && !selectable->IsDestroying()) {
                first_ = brick;
                break;
            }
        }
        found_ = static_cast<bool>(first_);
    }
    const Brick* first = first_.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!first || !camera || !first->collider) return;
    // Half the collider's height above its centre, in the brick's own space: a height of 0.5 adds
    // 0.25 before the transform.
    const glm::vec3 top = first->transform().TransformPoint(first->collider->center() +
                                                            glm::vec3(0.0f, first->collider->size().y / 2, 0.0f));
    if (!shown_) {
        ui->ShowOverlay<HandOverlay>();
        shown_ = true;
    }
    if (const auto hand = ui->GetOverlay<HandOverlay>()) hand->PointAt(glm::vec2(camera->WorldToScreenPoint(top)));
}
