/*
 * Runs a brick's time on the pile: physics casts decide whether it can be taken, its look follows
 * the result, and a tap either hands it to the level or is refused. Each decision goes through
 * Blocked and so reflects the colliders at that moment, while removable keeps the last stored
 * result. The first test comes at the end of the first frame, later ones from BrickRetests after a
 * landing. SnapOffCo takes the brick out of the pile and lets neighbours look free through
 * freedAhead until their own next test.
 */
#include "game/Brick.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "base/Extensions/BoxColliderExtensions.h"
#include "base/PhysicsHelper.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/select/Selectable.h"
#include "engine/tween/Tween.h"
#include "game/BrickRemovability.h"
#include "game/BrickRetests.h"
#include "game/GameFeedback.h"
#include "game/Level.h"


namespace {
constexpr float kSnapOffDegrees = 16.0f;
constexpr double kSnapOffTurnSeconds = 0.1;
// Longer than the turn: the tip is over after 0.1 s and the routine holds on for another 0.1 s.
constexpr double kSnapOffSeconds = 0.2;
}  // namespace

void Brick::OnCreate() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponentInChildren<engine::MeshRenderer>(true));
    meshFilter = engine::Ref<engine::MeshFilter>(meshRenderer->sceneObject().GetComponent<engine::MeshFilter>());
    // Kept because UpdateVisuals swaps in removableMesh; LandedOnLorry puts this one back.
    meshStd = meshFilter->sharedMesh();
    color = meshRenderer->sharedMaterial()->color();
    // The brick's own copy of its paint, made now: turning free mid-game then only changes it.
    meshRenderer->material();
    outline = engine::Ref<engine::Outline>(GetComponent<engine::Outline>());
    // Round every renderer of the brick, unless its template chose which.
    if (!outline->HasRenderers()) outline->SetRenderers(sceneObject().GetComponentsInChildren<engine::Renderer>(true));
}

void Brick::OnFirstFrame() {
    size = collider->size();
    BrickRetests::Join(*this);
    StartRoutine(FirstTestCo());
    if (auto* level = GetComponentInParent<Level>(true)) level->BrickStarted();
}

// Until this has run, removable is false whatever lies around the brick.
engine::Routine Brick::FirstTestCo() {
    co_await engine::EndOfFrame();
    removable = IsRemovable();
    ++pileChanges;
    // A brick free from the start shows it without the "Free" animation.
    UpdateVisuals(removable, false);
}

void Brick::OnDisable() {
    if (collider) collider->SetEnabled(false);
    BrickRetests::Leave(*this);
}

engine::Event<Brick&, bool>& Brick::TapRefused() {
    static engine::ProcessWide<engine::Event<Brick&, bool>> refused;
    return *refused;
}

// Casts afresh instead of reading removable, which may be older than the latest change in the
// pile.
void Brick::OnSelected(engine::SceneObject*) {
    if (IsRemovable()) {
        // A brick outside any level is a content fault: the engine's null-reference error, logged, no crash.
        engine::Ref<Level>(GetComponentInParent<Level>())->TryToRemoveBrick(*this);
    } else {
        PlayRemoveDenied();
        // The upward cast is repeated to tell the two refusals apart: true means something lies on
        // top, false means the top is clear and so no side is free.
        TapRefused().Invoke(*this, Blocked(BrickRemovability::kUp, BrickRemovability::UpMask()));
    }
}

void Brick::PlayRemoveDenied() {
    animator->SetTrigger("Blocked");
    GameFeedback::Play(Sfx::Blocked);
}

void Brick::LandedOnLorry() {
    meshFilter->SetSharedMesh(meshStd);
    outline->SetEnabled(false);
}

void Brick::ReturnedToPile() {
    if (collider) collider->SetEnabled(true);
    // SnapOffCo destroyed the Selectable, so a new one is needed for taps. The listener is added
    // only along with a new component, so one tap does not call OnSelected twice.
    if (!GetComponent<engine::Selectable>()) {
        sceneObject().AddComponent<engine::Selectable>().onSelected().AddPersistentListener({this, &Brick::OnSelected});
    }
    // Nothing ever joins a pile, so what was free when taken is free again.
    removable = true;
    ++pileChanges;
    UpdateVisuals(true, false);
}

// A limit of 2 is enough because Blocked only compares the count with 2: one hit is the brick
// itself, the second an obstacle.
int Brick::Cast(const glm::vec3& direction, int layerMask) {
    const Torvin::Base::Box box = BrickRemovability::TestBox(Torvin::Base::BoxColliderExtensions::GetWorldBox(*collider));
    // Whether a cast makes two hits is all the test asks: it counts no further, and works out no contact.
    return Torvin::Base::PhysicsHelper::BoxCastCount(box, direction, 2, BrickRemovability::kCastReach, layerMask,
                                                     engine::QueryTriggerInteraction::UseGlobal);
}

bool Brick::Blocked(const glm::vec3& direction, int layerMask) {
    // The brick's own collider overlaps the box at its start, so one hit is always there.
    return Cast(direction, layerMask) >= 2;
}

bool Brick::IsRemovable() {
    return BrickRemovability::IsRemovable([this](const glm::vec3& d, int mask) { return Blocked(d, mask); });
}

std::array<Brick::TestCast, 5> Brick::RemovabilityCasts() {
    const Torvin::Base::Box box = BrickRemovability::TestBox(Torvin::Base::BoxColliderExtensions::GetWorldBox(*collider));
    std::array<TestCast, 5> casts;
    casts[0] = {box, BrickRemovability::kUp, BrickRemovability::kCastReach,
                Blocked(BrickRemovability::kUp, BrickRemovability::UpMask())};
    // Slot 0 holds the upward cast, so side i lands in slot i + 1: kSides[0] in casts[1],
    // kSides[3] in casts[4].
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3& side = BrickRemovability::kSides[i];
        casts[i + 1] = {box, side, BrickRemovability::kCastReach, Blocked(side, BrickRemovability::SideMask())};
    }
    return casts;
}

// On failure the result is false and side is left at zero.
bool Brick::TryGetFirstFreeSide(glm::vec3& side) {
    side = glm::vec3(0.0f);
    const int free = BrickRemovability::FirstFreeSide([this](const glm::vec3& d, int mask) { return Blocked(d, mask); });
    if (free < 0) return false;
    side = BrickRemovability::kSides[static_cast<std::size_t>(free)];
    return true;
}

// The free look goes one way here: a false result only switches the outline off and leaves the
// mesh and material as they are. Listeners are told in both cases, before the mesh and material
// change.
void Brick::UpdateVisuals(bool canBeRemoved, bool playAnimation) {
    outline->SetEnabled(canBeRemoved);
    visualsChanged.Invoke();
    if (!canBeRemoved) return;
    engine::Material& own = meshRenderer->material();
    own.SetMainTexture("");
    own.DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
    own.SetFloat("_SpecularHighlights", 1.0f);
    meshFilter->SetSharedMesh(removableMesh);
    if (playAnimation) animator->SetTrigger("Free");
}

void Brick::RetestAfterLanding() {
    const bool was = removable;
    removable = IsRemovable();
    // The real result now replaces the early look given by FreeNeighboursLook. The counter moves
    // even when the result is unchanged, but the visuals are refreshed only on a change.
    freedAhead = false;
    ++pileChanges;
    if (removable != was) UpdateVisuals(removable, true);
}

void Brick::FreeNeighboursLook() {
    // The collider is still on when SnapOffCo found no free side; the brick then still blocks its
    // neighbours, so nothing has been freed.
    if (!collider || collider->enabled()) return;
    engine::OrientedBox reach = collider->worldBox();
    reach.halfExtents += glm::vec3(BrickRemovability::kCastReach);
    // At most 32 colliders are looked at; any beyond that wait for the re-test after the landing.
    std::array<engine::Ref<engine::Collider>, 32> found;
    const int n = engine::PhysicsWorld::Get().OverlapBoxInto(reach, found, BrickRemovability::UpMask(),
                                                             engine::QueryTriggerInteraction::Ignore);
    for (int k = 0; k < n; ++k) {
        engine::Collider* c = found[static_cast<std::size_t>(k)].Get();
        Brick* other = c ? c->GetComponent<Brick>() : nullptr;
        if (!other || other == this || other->LooksFree()) continue;
        // A brick without a live Selectable has already been tapped and is leaving the pile
        // itself.
        const auto* selectable = other->GetComponent<engine::Selectable>();
        if (!selectable || selectable->IsDestroying() || !other->IsRemovable()) continue;
        // Only LooksFree changes; removable, the outline and the mesh wait for RetestAfterLanding,
        // which can then still see the change and play "Free".
        other->freedAhead = true;
        ++pileChanges;
        other->visualsChanged.Invoke();
    }
}

engine::Routine Brick::SnapOffCo() {
    GameFeedback::Play(Sfx::Tap);
    // Goes first, so that the brick is no longer offered for another tap while it tips.
    if (auto* selectable = GetComponent<engine::Selectable>()) engine::Destroy(*selectable);
    ++pileChanges;
    glm::vec3 side;
    // The side has to be found while the collider is on. Blocked counts the brick itself as one
    // hit, so with the collider off a single obstacle would give 1 and pass for a free side.
    if (TryGetFirstFreeSide(side)) {
        // Turning about up x side by a positive angle tips the top towards the free side.
        const glm::vec3 axis(side.z, 0.0f, -side.x);
        const glm::vec3 position = transform().position();
        const engine::Bounds b = collider->bounds();
        glm::vec3 pivot = position;
        // The hinge is the face of the bounds on the free side, at the height of the transform's
        // position. With side (1, 0, 0), center.x 2 and extents.x 0.5, the brick turns about x =
        // 2.5 with axis (0, 0, -1), which carries its top towards +x.
        if (side.x < 0) pivot = {b.center.x - b.extents.x, position.y, position.z};
        else if (side.x > 0) pivot = {b.center.x + b.extents.x, position.y, position.z};
        else if (side.z < 0) pivot = {position.x, position.y, b.center.z - b.extents.z};
        else if (side.z > 0) pivot = {position.x, position.y, b.center.z + b.extents.z};
        const glm::quat startRotation = transform().rotation();
        collider->SetEnabled(false);
        engine::Transform* t = &transform();
        engine::Tween::Float(0.0f, kSnapOffDegrees, kSnapOffTurnSeconds,
                             [t, pivot, axis, position, startRotation](float angle) {
                                 const glm::quat turn = glm::angleAxis(glm::radians(angle), axis);
                                 // Each step is worked out from the starting pose, not from the
                                 // previous step, so no error builds up and angle 0 gives the
                                 // starting pose exactly.
                                 t->SetPositionAndRotation(pivot + turn * (position - pivot), turn * startRotation);
                             })
            .SetEase(engine::Ease::InExpo)
            .LinkTo(*this);
    }
    // Off the pile: a look that follows the brick uncovers what it rested on, and what it freed looks free.
    visualsChanged.Invoke();
    // Needs the collider already off, or the neighbours' casts would still hit this brick.
    FreeNeighboursLook();
    co_await engine::WaitForSeconds(kSnapOffSeconds);
}
