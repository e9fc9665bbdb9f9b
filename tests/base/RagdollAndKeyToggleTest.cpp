/*
 * Two components are tested on small object trees: one switches a rig's bodies between
 * physics-driven and animated, the other hides an object's children until a key is held. The
 * ragdoll controller picks its bodies once, when it is added, so a rig has to be complete by then.
 * The key component also acts on creation, by hiding the direct children, and from then on reads
 * the key as frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Components/ActivateOnKeypress.h"
#include "base/Components/RagdollController.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;
using Torvin::Base::ActivateOnKeypress;
using Torvin::Base::RagdollController;
using testing_support::TestWorld;

namespace {

// A rig whose bodies start as set up in an editor: kinematic, without gravity, detecting collisions.
struct Rig {
    Ref<SceneObject> root;
    Rigidbody* pelvis;     // root: collider and body
    Rigidbody* shin;       // grandchild under an active child: collider and body
    Rigidbody* hand;       // on an inactive child at creation
    Rigidbody* bodyOnly;   // no collider on its object

    static Rigidbody& Body(SceneObject& o, bool withCollider) {
        if (withCollider) o.AddComponent<BoxCollider>();
        Rigidbody& body = o.AddComponent<Rigidbody>();
        // Kinematic with collisions still detected matches neither mode: ragdoll parts are not
        // kinematic, and animated parts do not detect collisions. Either switch therefore leaves a
        // visible change on a controlled body, and an untouched body can be told apart.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        return body;
    }

    // Covers the cases the controller must tell apart: a collider and body on the root, the same
    // pair deeper down, a collider alone, an inactive object, and a body alone.
    static Rig Make() {
        Rig rig;
        rig.root = SceneObject::Create("rig");
        rig.pelvis = &Body(*rig.root, true);
        Ref<SceneObject> thigh = rig.root->CreateChild("thigh");
        // A collider without a body of its own object (the pelvis above is its attached body): skipped.
        thigh->AddComponent<BoxCollider>();
        rig.shin = &Body(*thigh->CreateChild("shin"), true);
        Ref<SceneObject> arm = rig.root->CreateChild("arm");
        // Inactive before the controller is added, so the hand is left out of its parts.
        arm->SetActive(false);
        rig.hand = &Body(*arm, true);
        rig.bodyOnly = &Body(*rig.root->CreateChild("bodyOnly"), false);
        return rig;
    }
};

}  // namespace

TEST(RagdollController, SwitchesOnlyTheActiveBodiesWithACollider) {
    Rig rig = Rig::Make();
    RagdollController& ragdoll = rig.root->AddComponent<RagdollController>();
    // False here only means that SetAsRagdoll has not been called; the bodies have not been put
    // into the animated state, as their collision detection is still on.
    EXPECT_FALSE(ragdoll.IsRagdoll());
    EXPECT_TRUE(rig.pelvis->isKinematic()) << "creation leaves the bodies as they were";
    EXPECT_TRUE(rig.pelvis->detectCollisions());

    // The second pass shows that repeating the switch changes nothing.
    for (int twice = 0; twice < 2; ++twice) {
        ragdoll.SetAsRagdoll();
        EXPECT_TRUE(ragdoll.IsRagdoll());
        for (Rigidbody* part : {rig.pelvis, rig.shin}) {
            EXPECT_FALSE(part->isKinematic());
            EXPECT_TRUE(part->detectCollisions());
        }
    }
    // A body arriving later (its object activated after creation) is still not controlled.
    rig.hand->sceneObject().SetActive(true);
    ragdoll.SetAsAnimated();
    EXPECT_FALSE(ragdoll.IsRagdoll());
    for (Rigidbody* part : {rig.pelvis, rig.shin}) {
        EXPECT_TRUE(part->isKinematic());
        EXPECT_FALSE(part->detectCollisions());
    }
    // Kinematic is true for these bodies in either case, so the detection flag is the telling
    // check: a controlled body would have lost it in SetAsAnimated.
    for (Rigidbody* other : {rig.hand, rig.bodyOnly}) {
        EXPECT_TRUE(other->isKinematic());
        EXPECT_TRUE(other->detectCollisions()) << other->sceneObject().name();
    }
}

TEST(RagdollController, AddForceMovesARagdollAndNotAnAnimatedBody) {
    for (bool ragdollMode : {false, true}) {
        SCOPED_TRACE(ragdollMode ? "ragdoll" : "animated");
        // Both cases run inside one test, so each pass starts from reset process state.
        ProcessState::Reset();
        Rig rig = Rig::Make();
        RagdollController& ragdoll = rig.root->AddComponent<RagdollController>();
        if (ragdollMode) {
            ragdoll.SetAsRagdoll();
        } else {
            ragdoll.SetAsAnimated();
        }
        // VelocityChange ignores mass, so a part pushed once ends at exactly 3; pushed twice it
        // would show 6.
        ragdoll.AddForce({0, 0, 3}, ForceMode::VelocityChange);
        // One fixed step lets the physics apply the push and move the bodies, which the position
        // check below relies on.
        Runtime::Get().Frame(Runtime::kFixedStep);
        // Once each: the thigh's collider does not make the pelvis a part twice.
        for (Rigidbody* part : {rig.pelvis, rig.shin}) {
            EXPECT_FLOAT_EQ(part->velocity().z, ragdollMode ? 3.0f : 0.0f);
            EXPECT_EQ(part->transform().position().z > 0.0f, ragdollMode);
        }
        // Without a collider this body is not a part, so it gets no push. It is also still
        // kinematic.
        EXPECT_EQ(rig.bodyOnly->velocity().z, 0.0f);
    }
}

TEST(ActivateOnKeypress, HidesTheChildrenUntilTheKeyIsHeldAndKeepsThemShown) {
    Ref<SceneObject> root = SceneObject::Create("overlay");
    Ref<SceneObject> panel = root->CreateChild("panel");
    Ref<SceneObject> label = root->CreateChild("label");
    Ref<SceneObject> hiddenDetail = panel->CreateChild("hiddenDetail");
    Ref<SceneObject> detail = panel->CreateChild("detail");
    // Turned off before the component is added, to show later that revealing the panel does not
    // switch on a grandchild that was off by itself.
    hiddenDetail->SetActive(false);
    ActivateOnKeypress& toggle = root->AddComponent<ActivateOnKeypress>();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(detail->activeSelf()) << "grandchildren keep their own flags";
    // Its own flag is still on, but the hidden panel above makes it inactive in the hierarchy.
    EXPECT_FALSE(detail->activeInHierarchy());

    TestWorld world;
    Input::FeedKey(KeyCode::Return, true);
    world.Frames(2);
    EXPECT_FALSE(panel->activeSelf()) << "another key does nothing";
    Input::FeedKey(KeyCode::Return, false);

    Input::FeedKey(KeyCode::Space, true);
    world.Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_TRUE(detail->activeInHierarchy());
    // Only the direct children are switched on, so this grandchild's own flag keeps it hidden.
    EXPECT_FALSE(hiddenDetail->activeInHierarchy());

    Input::FeedKey(KeyCode::Space, false);
    world.Frames(3);
    EXPECT_TRUE(panel->activeSelf()) << "letting go leaves them shown";

    // Another key, and children hidden again by hand.
    toggle.ActivationKey = KeyCode::K;
    // The label is still shown, so the panel alone tells whether a key press has an effect.
    panel->SetActive(false);
    Input::FeedKey(KeyCode::Space, true);
    world.Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The key is looked up anew after the change, and the component still works after its first
    // reveal: K shows the panel again, where Space no longer did.
    Input::FeedKey(KeyCode::K, true);
    world.Frames(1);
    EXPECT_TRUE(panel->activeSelf());
}
