/*
 * Follows the hint that LevelAids shows, making the hinted object glow and sending the hand
 * overlay to it. Every frame looks the target up afresh and compares its renderer with the one
 * already lit. When they differ, Release puts the old colour back before the new one is
 * remembered, so at most one renderer is lit at a time.
 */
#include "game/Ui/HintMarker.h"

#include <cmath>

#include "base/Ui/UiManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelAids.h"
#include "game/LevelMode.h"
#include "game/Ui/HandOverlay.h"

using Torvin::Base::UiManager;

void HintMarker::Release() {
    if (glowing) glowing->material().SetColor(ownColour);
    glowing = {};
    // The overlay is hidden only if this component showed it. The hand is first set back to
    // following the pointer, so a later show does not resume the old tapping.
    if (pointing) {
        engine::Ref<UiManager> ui;
        if (UiManager::TryGetInstance(ui)) {
            if (const auto hand = ui->GetOverlay<HandOverlay>()) hand->FollowPointer();
            ui->HideOverlay<HandOverlay>();
        }
        pointing = false;
    }
}

void HintMarker::OnFrame() {
    engine::Ref<LevelAids> aids;
    const auto* mode = GetComponent<LevelMode>();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    const LevelAids::HintKind kind = LevelAids::TryGetInstance(aids) ? aids->ShownKind() : LevelAids::HintKind::None;
    engine::SceneObject* target = nullptr;
    glm::vec3 top(0.0f);
    if (level && kind == LevelAids::HintKind::Brick) {
        for (const auto& brick : level->PileBricks()) {
            if (brick && brick->sceneObject().name() == aids->ShownBrick()) {
                target = &brick->sceneObject();
                // The middle of the collider's upper face, taken in local space so that it turns
                // with the brick: centre 0 and height 2 give (0, 1, 0) before the transform.
                top = brick->collider ? brick->transform().TransformPoint(brick->collider->center() +
                                                                          glm::vec3(0.0f, brick->collider->size().y / 2, 0.0f))
                                      : brick->transform().position();
            }
        }
    } else if (level && kind == LevelAids::HintKind::Buy && aids->ShownBuy() >= 0 &&
               static_cast<std::size_t>(aids->ShownBuy()) < level->BuyLorries().size()) {
        // The index was checked against the list above, but the entry itself can still be empty,
        // which leaves no target.
        if (const auto& buy = level->BuyLorries()[static_cast<std::size_t>(aids->ShownBuy())]) {
            target = &buy->sceneObject();
            top = buy->transform().position();
        }
    }
    engine::MeshRenderer* renderer = target ? target->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    // This also ends a hint: without a target the renderer is null, which differs from the lit
    // one, so Release runs.
    if (renderer != glowing.Get()) {
        Release();
        if (renderer) {
            glowing = engine::Ref<engine::MeshRenderer>(*renderer);
            // Read only when the renderer changes. On later frames the material already holds the
            // glow, and reading it then would drift the colour towards white.
            ownColour = renderer->material().color();
            time = 0.0;
        }
    }
    if (!glowing) return;
    // A glow that breathes twice a second, towards white.
    time += engine::Time::deltaTime();
    // Runs between 0 and 0.5: at 0.125 s the sine is 1 and the colour is halfway to white, at
    // 0.375 s it is back to its own. Alpha is kept throughout.
    const float glow = 0.25f + 0.25f * static_cast<float>(std::sin(time * 4.0 * 3.14159265358979));
    glowing->material().SetColor(glm::mix(ownColour, glm::vec4(1.0f, 1.0f, 1.0f, ownColour.a), glow));
    engine::Ref<UiManager> ui;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !UiManager::TryGetInstance(ui)) return;
    if (!pointing) {
        ui->ShowOverlay<HandOverlay>();
        pointing = true;
    }
    // Sent every frame, so the hand keeps up when the object or the camera moves.
    if (const auto hand = ui->GetOverlay<HandOverlay>()) hand->PointAt(glm::vec2(camera->WorldToScreenPoint(top)));
}
