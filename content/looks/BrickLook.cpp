#include "content/looks/BrickLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/looks/BrickLookSystem.h"
#include "content/templates/BrickStuds.h"
#include "engine/camera/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "game/LorryBrickStack.h"
#include "game/Ui/GameSettings.h"

namespace content {

void BrickLook::ShowUncoveredStuds() {
    const auto* brick = GetComponent<Brick>();
    auto* filter = body ? body->GetComponent<engine::MeshFilter>() : nullptr;
    if (!brick || !brick->collider || !filter || !looks || filter->sharedMesh() == brick->removableMesh) return;
    const StudMask shown = UncoveredStuds(*brick->collider, BrickLooks::StandardStuds(size), kBrickLayers);
    filter->SetSharedMesh(looks->StandardMesh(size, shown));
}

void BrickLook::OnFirstFrame() {
    // Kept for the steps: every look steps once as the level starts, and searching its object's components each
    // time would be most of that.
    brick_ = engine::Ref<Brick>(GetComponent<Brick>());
    selectable_ = engine::Ref<engine::Selectable>(GetComponent<engine::Selectable>());
    outline_ = engine::Ref<engine::Outline>(GetComponent<engine::Outline>());
    animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (auto* brick = brick_.Get()) {
        brick->VisualsChanged().AddListener({this, &BrickLook::Wake});
        if (brick->collider) restingBox_ = brick->collider->worldBox();
    }
    BrickLookSystem::Get().Track(*this);
    tracked_ = true;
    Wake();
    ShowUncoveredStuds();
}

void BrickLook::OnEnable() {
    if (tracked_) Wake();
}

void BrickLook::OnDestroy() {
    if (tracked_) BrickLookSystem::Get().Untrack(*this);
}

void BrickLook::Wake() { BrickLookSystem::Get().Wake(*this); }

void BrickLook::UncoverBelow() {
    engine::OrientedBox below = restingBox_;
    below.center -= below.axes[1] * below.halfExtents.y;
    below.halfExtents.y *= 0.25f;
    std::array<engine::Ref<engine::Collider>, 16> found;
    const int n =
        engine::PhysicsWorld::Get().OverlapBoxInto(below, found, kBrickLayers, engine::QueryTriggerInteraction::Ignore);
    for (int k = 0; k < n; ++k) {
        engine::Collider* collider = found[static_cast<std::size_t>(k)].Get();
        if (auto* look = collider ? collider->GetComponent<BrickLook>() : nullptr; look && look != this) {
            look->ShowUncoveredStuds();
        }
    }
}

bool BrickLook::Step() {
    const auto* brick = brick_.Get();
    if (!brick || !body) return false;
    const auto* selectable = selectable_.Get();
    const bool inPile = selectable && !selectable->IsDestroying();
    if (wasInPile_ && !inPile) UncoverBelow();
    wasInPile_ = inPile;
    const engine::Transform* parent = transform().parent();
    const bool onLorry = parent && parent->sceneObject().GetComponent<LorryBrickStack>();
    if (onLorry && parent != landedOn_) squash_ = 0.0f;
    landedOn_ = onLorry ? parent : nullptr;
    const bool squashing = Squash();
    const float target = inPile && !brick->LooksFree() ? 1.0f : 0.0f;
    const float step = static_cast<float>(engine::Time::deltaTime()) / 0.25f;
    dim_ = target > dim_ ? std::min(target, dim_ + step) : std::max(target, dim_ - step);
    if (dim_ != shown_) {
        body->material().SetFloat("_Dim", dim_);
        // The symbol steps back with its brick, a little less, so it still names the colour.
        if (symbol) symbol->material().SetFloat("_Dim", dim_ * 0.6f);
        shown_ = dim_;
    }
    if (auto* outline = outline_.Get()) {
        // A few pixels on any screen: 3 at 540 wide, 6 at 1080.
        outline->width = std::max(3.0f, std::min(engine::Screen::size().x, engine::Screen::size().y) / 180.0f);
    }
    // A brick hidden with its departed lorry keeps its symbol hidden too, whatever wakes the look again.
    if (symbol) symbol->SetEnabled(GameSettings::SymbolsShown() && body->enabled());
    // A flying brick keeps its look awake until it lands and squashes.
    return dim_ != target || squashing || (!inPile && !onLorry);
}

bool BrickLook::Squash() {
    if (squash_ < 0.0f || !body) return false;
    engine::Transform& visual = body->transform();
    const auto* animator = animator_.Get();
    squash_ += static_cast<float>(engine::Time::deltaTime());
    if (squash_ >= kSquashSeconds || (animator && animator->IsPlaying())) {
        // Back exactly to rest, unless a clip of the animator holds the visual now.
        if (!animator || !animator->IsPlaying()) {
            visual.SetLocalPosition(glm::vec3(0.0f));
            visual.SetLocalScale(glm::vec3(1.0f));
        }
        squash_ = -1.0f;
        return false;
    }
    // Flat and wide at once, springing back: squash and stretch on its bottom face.
    const float t = squash_ / kSquashSeconds;
    const float s = std::sin(3.14159265f * std::sqrt(t)) * (1.0f - t);
    const float flat = 1.0f - kSquashDepth * s;
    visual.SetLocalScale({1.0f + 0.5f * kSquashDepth * s, flat, 1.0f + 0.5f * kSquashDepth * s});
    visual.SetLocalPosition({0.0f, -0.5f * size.y * (1.0f - flat), 0.0f});
    return true;
}

}  // namespace content
