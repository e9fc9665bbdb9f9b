#pragma once
#include <cstdint>
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "base/Math/Box.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/Events.h"

// One coloured block of the pile. It can be taken when nothing lies on it and one of its four sides is free;
// it shows that state, answers a tap, and snaps off the pile before the level flies it to a lorry.
class Brick : public engine::Component {
    ENGINE_CLASS(Brick)

public:
    // Editor fields.
    engine::Ref<engine::BoxCollider> collider;
    std::shared_ptr<engine::Mesh> removableMesh;

    const glm::vec4& Color() const { return color; }
    // The collider's local size; zero until the brick's first frame.
    const glm::vec3& Size() const { return size; }
    // The last result of the removability test.
    bool Removable() const { return removable; }
    // Whether the brick looks free: the test's last result, or free already because a brick that lay on it or
    // beside it has been sent off (the test itself runs again only once that brick has landed).
    bool LooksFree() const { return removable || freedAhead; }
    // A tap on a brick in the pile that its test refused, with whether something lies on top of it (else no
    // side is free). Process-wide, for what explains the rules.
    static engine::Event<Brick&, bool>& TapRefused();
    // Raised whenever the brick shows its state anew (its test's result), for looks that follow it.
    engine::Event<>& VisualsChanged() { return visualsChanged; }
    // Moves on whenever any brick's test result is set or a brick leaves its pile: what picks among the free
    // bricks of a pile need only look again when it has moved.
    static std::uint64_t PileChanges() { return pileChanges; }

    // The removability test's casts as they stand now, for showing them (the debug view), not for the rules:
    // upwards first, then the four sides, each with the shrunken test box it sweeps and whether it is blocked.
    struct TestCast {
        Torvin::Base::Box box{glm::vec3(0.0f), glm::vec3(0.0f)};
        glm::vec3 direction{0.0f};
        float distance = 0.0f;
        bool blocked = false;
    };
    std::array<TestCast, 5> RemovabilityCasts();

    // Called by the touch selection when a finger selects the brick.
    void OnSelected(engine::SceneObject* select);
    void PlayRemoveDenied();
    engine::Routine SnapOffCo();
    void LandedOnLorry();
    // Back at its place on the pile (an undo): it takes part in the pile again, and it is free, as it was when
    // it was taken.
    void ReturnedToPile();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    bool IsRemovable();
    bool TryGetFirstFreeSide(glm::vec3& side);
    void UpdateVisuals(bool canBeRemoved, bool playAnimation);
    engine::Routine FirstTestCo();
    // After a landing (see BrickRetests): test again and show the change, with the "Free" animation.
    void RetestAfterLanding();
    // Called as the brick leaves the pile (its collider off): the bricks within a cast's reach that the test now
    // finds free look free at once.
    void FreeNeighboursLook();
    friend class BrickRetests;
    // How many hits a cast of the shrunken test box makes along a direction.
    int Cast(const glm::vec3& direction, int layerMask);
    bool Blocked(const glm::vec3& direction, int layerMask);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::Outline> outline;
    bool removable = false;
    bool freedAhead = false;
    glm::vec4 color{0.0f};
    glm::vec3 size{0.0f};
    std::shared_ptr<engine::Mesh> meshStd;
    engine::Event<> visualsChanged;
    static inline std::uint64_t pileChanges = 0;
    // Its places in the re-tests' lists (BrickRetests).
    std::size_t retestSlot = static_cast<std::size_t>(-1);
    std::size_t looseSlot = static_cast<std::size_t>(-1);
    std::uint64_t retestSerial = 0;
    std::uint32_t retestStamp = 0;
};
