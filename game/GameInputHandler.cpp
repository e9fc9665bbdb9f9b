/*
 * Turns finger-down events into brick selections, forgiving near misses and remembering one tap.
 * While input is active, a tap goes to selectByFinger first and to the nearest brick within reach
 * second. While it is off and the level still runs, BrickAt finds the brick without selecting it
 * and Remember makes it glow, until SetInputActive(true) selects it. Level switches input off when
 * a lorry is full and on again after the last change. The glow borrows the brick's own outline, so
 * whatever drops the remembered brick must go through Forget.
 */
#include "game/GameInputHandler.h"

#include <algorithm>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Outline.h"
#include "engine/select/Selectable.h"
#include "game/Brick.h"
#include "game/GameFeedback.h"
#include "game/Level.h"

namespace {

// A remembered brick glows warm instead of the free brick's dark outline.
constexpr glm::vec4 kQueuedGlow{1.0f, 0.78f, 0.12f, 1.0f};
constexpr glm::vec4 kFreeOutline{0.08f, 0.09f, 0.16f, 1.0f};

// Points are a 390th of the screen's shorter side, as the UI and the level's framing count them.
float PixelsPerPoint() {
    // A screen 1170 pixels across its shorter side has 3 pixels to a point, so a reach of 8 points
    // is 24 pixels.
    return static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())) / 390.0f;
}

// A brick belongs to the pile as long as it has a Selectable that is not being destroyed.
engine::Selectable* InPile(Brick& brick) {
    auto* selectable = brick.GetComponent<engine::Selectable>();
    return selectable && !selectable->IsDestroying() ? selectable : nullptr;
}

}  // namespace

void GameInputHandler::SetInputActive(bool active) {
    inputActive = active;
    if (!active || !queued) return;
    Brick* brick = queued.Get();
    // The order matters: the brick is read before this clears `queued`, and its outline is
    // restored before Select acts on it.
    Forget();
    engine::Selectable* selectable = brick ? InPile(*brick) : nullptr;
    // Taken if the brick is still removable now, else it gets the blocked answer, as any tap does.
    if (selectable && !LevelOver()) selectable->Select(&sceneObject());
}

void GameInputHandler::OnDisable() { Forget(); }

void GameInputHandler::OnFingerDown(const engine::Finger& finger) {
    if (!inputActive) {
        // A tap during a lorry change; after the level's end nothing is remembered.
        if (LevelOver()) return;
        if (Brick* brick = BrickAt(finger.screenPosition)) Remember(brick);
        return;
    }
    if (selectByFinger->SelectAt(finger.screenPosition)) return;
    if (Brick* brick = BrickInReach(finger.screenPosition)) {
        if (engine::Selectable* selectable = InPile(*brick)) selectable->Select(&sceneObject());
    }
}

Brick* GameInputHandler::BrickAt(const glm::vec2& screen) const {
    const engine::Camera* camera = selectByFinger->camera ? selectByFinger->camera.Get() : engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::Infinity, selectByFinger->layerMask)) {
        Brick* brick = hit.collider->sceneObject().GetComponent<Brick>();
        // A finger on something that is no brick (a wall, a buy pad) is for that thing.
        return brick && InPile(*brick) ? brick : nullptr;
    }
    return BrickInReach(screen);
}

Brick* GameInputHandler::BrickInReach(const glm::vec2& screen) const {
    const auto* level = GetComponentInParent<Level>(true);
    const engine::Camera* camera = selectByFinger->camera ? selectByFinger->camera.Get() : engine::Camera::main();
    if (!level || !camera) return nullptr;
    const float reach = kReachPoints * PixelsPerPoint();
    Brick* best = nullptr;
    bool bestFree = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : level->PileBricks()) {
        Brick* brick = ref.Get();
        if (!brick || !brick->collider || !brick->collider->enabled() || !InPile(*brick)) continue;
        const engine::OrientedBox box = brick->collider->worldBox();
        glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner = box.center;
            // Bit a of i picks the side along axis a: i = 5, binary 101, goes plus on axes 0 and 2
            // and minus on axis 1. The eight projected corners span the screen box.
            for (int a = 0; a < 3; ++a) corner += box.axes[a] * box.halfExtents[a] * ((i >> a) & 1 ? 1.0f : -1.0f);
            const glm::vec3 s = camera->WorldToScreenPoint(corner);
            min = glm::min(min, glm::vec2(s));
            max = glm::max(max, glm::vec2(s));
        }
        // The distance beyond the box on each axis, 0 within it: for a box from x 100 to 200 and a
        // tap at 210, max(-110, 10) gives 10.
        const glm::vec2 outside = glm::max(glm::max(min - screen, screen - max), glm::vec2(0.0f));
        const float distance = glm::length(outside);
        if (distance > reach) continue;
        // At equal distance, such as 0 inside two overlapping boxes, the brick listed first stays
        // chosen.
        const bool free = brick->LooksFree();
        // Never a blocked brick over a free one.
        if ((free && !bestFree) || (free == bestFree && distance < bestDistance)) {
            best = brick;
            bestFree = free;
            bestDistance = distance;
        }
    }
    return best;
}

void GameInputHandler::Remember(Brick* brick) {
    // A second tap on the same brick must not read the width again, or the glow's width would be
    // stored as the original.
    if (queued.Get() != brick) {
        Forget();
        queued = engine::Ref<Brick>(*brick);
        if (auto* outline = brick->GetComponent<engine::Outline>()) {
            queuedWidth = outline->width;
            outline->color = kQueuedGlow;
            // A width of 2 becomes 6, a width of 4 becomes 10.
            outline->width = std::max(6.0f, queuedWidth * 2.5f);
            outline->SetEnabled(true);
        }
    }
    GameFeedback::Play(Sfx::Queued);
}

void GameInputHandler::Forget() {
    Brick* brick = queued.Get();
    queued = {};
    if (!brick) return;
    if (auto* outline = brick->GetComponent<engine::Outline>()) {
        outline->color = kFreeOutline;
        outline->width = queuedWidth;
        // The glow switched the outline on whatever the brick's state, so it is set afresh from
        // what holds now, not from what held at the tap.
        outline->SetEnabled(brick->Removable() && InPile(*brick));
    }
}

bool GameInputHandler::LevelOver() const {
    const auto* level = GetComponentInParent<Level>(true);
    // Without a level above it counts as over, so no tap is remembered or carried out.
    return !level || level->Ended();
}
