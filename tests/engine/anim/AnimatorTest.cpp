/*
 * Checks that an animator plays clips on the first child of its object and then returns that child
 * exactly to its rest pose. The fixture builds the object, binds clips to trigger and bool names,
 * and keeps the rest pose to compare against. Tests set triggers or bools, step frames through the
 * runtime, and look at the child's transform. Trigger counts and bool values are kept apart from
 * playback, so they also hold for names with no clip and for objects with no child.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/BounceClip.h"
#include "engine/anim/PopClip.h"
#include "engine/anim/PressClip.h"
#include "engine/anim/ShakeClip.h"
#include "engine/core/ProcessState.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Animators : ::testing::Test, testing_support::TestWorld {
    // A brick-like object: the animator on the root, the visual as its first child at an awkward rest pose.
    Animator& MakeAnimated() {
        root = SceneObject::Create("brick");
        auto visual = root->CreateChild("visual");
        visual->transform().SetLocalPosition(rest.position);
        visual->transform().SetLocalRotation(rest.rotation);
        visual->transform().SetLocalScale(rest.scale);
        // Read back because the transform may not return the quaternion bit for bit, and AtRest
        // compares without a tolerance.
        rest.rotation = visual->transform().localRotation();  // as the transform keeps it
        Animator& a = root->AddComponent<Animator>();
        a.BindTrigger("Blocked", std::make_shared<ShakeClip>());
        a.BindTrigger("Free", std::make_shared<PopClip>());
        a.BindTrigger("Drop", std::make_shared<BounceClip>());
        a.BindTrigger("Tap", std::make_shared<PressClip>());
        // Held fully, this clip puts the visual at 0.8 of its rest scale and 0.1 below its rest
        // position.
        a.BindBool("Pressed", std::make_shared<PressClip>(0.8f, glm::vec3(0, -0.1f, 0), 0.1, 0.1));
        return a;
    }
    // Looks the child up on each call, so it must not be used once the visual has been destroyed.
    Transform& Visual() { return root->transform().GetChild(0); }
    // Exact equality on purpose: a clip that leaves even a rounding error behind would drift the
    // visual a little with each play.
    bool AtRest() {
        Transform& v = Visual();
        return v.localPosition() == rest.position && v.localRotation() == rest.rotation &&
               v.localScale() == rest.scale;
    }

    // Neither zero position, identity rotation nor uniform scale, so a clip that wrote absolute
    // values instead of working around the rest pose would show up.
    struct {
        glm::vec3 position{0.1f, 0.2f, 0.3f};
        glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        glm::vec3 scale{1.0f, 2.0f, 0.7f};
    } rest;
    Ref<SceneObject> root;
};

}  // namespace

TEST_F(Animators, KeepTriggerCountsAndBoolsWhetherBoundOrNot) {
    auto o = SceneObject::Create("buy");
    Animator& a = o->AddComponent<Animator>();  // no visual, nothing bound
    EXPECT_EQ(a.TriggerCount("Blocked"), 0);
    // HasBool tells a bool that was never set from one set to false; GetBool returns false for
    // both.
    EXPECT_FALSE(a.HasBool("Affordable"));
    EXPECT_FALSE(a.GetBool("Affordable"));
    a.SetTrigger("Blocked");
    a.SetTrigger("Blocked");
    a.SetTrigger("Free");
    a.SetBool("Affordable", false);
    Frames(2);
    EXPECT_EQ(a.TriggerCount("Blocked"), 2);
    EXPECT_EQ(a.TriggerCount("Free"), 1);
    EXPECT_TRUE(a.HasBool("Affordable"));
    EXPECT_FALSE(a.GetBool("Affordable"));
    a.SetBool("Affordable", true);
    EXPECT_TRUE(a.GetBool("Affordable"));
    EXPECT_EQ(a.bools().size(), 1u);
}

TEST_F(Animators, EveryStandardClipMovesTheVisualAndPutsItBackExactlyOnItsRestPose) {
    for (const char* trigger : {"Blocked", "Free", "Drop", "Tap"}) {
        for (double frame : {1.0 / 60, 1.0 / 7, 0.3}) {
            // Each trigger and frame length starts from a fresh process state, and MakeAnimated
            // then replaces the root left from the round before.
            ProcessState::Reset();
            Animator& a = MakeAnimated();
            a.SetTrigger(trigger);
            bool moved = false;
            // The cap of 100 frames turns a clip that never ends into a failed IsPlaying check
            // below instead of a hang.
            for (int i = 0; i < 100 && a.IsPlaying(); ++i) {
                Runtime::Get().Frame(frame);
                moved = moved || !AtRest();
            }
            // Of the three frame lengths only 1/60 is below 0.1; 1/7 is about 0.143.
            if (frame < 0.1) {
                EXPECT_TRUE(moved) << trigger;  // coarse frames may step straight over the clip
            }
            EXPECT_FALSE(a.IsPlaying()) << trigger;
            EXPECT_TRUE(AtRest()) << trigger << " at " << frame;
            EXPECT_EQ(root->transform().localPosition(), glm::vec3(0)) << "the animator's own object stays put";
        }
    }
}

TEST_F(Animators, OverlappingAndRepeatedClipsStillEndOnTheFirstRestPose) {
    Animator& a = MakeAnimated();
    a.SetTrigger("Drop");
    Frames(5);
    a.SetTrigger("Drop");  // starts over from its beginning, around the same rest pose
    a.SetTrigger("Blocked");
    Frames(3);
    a.SetTrigger("Free");
    // Three triggers have been set by now, so a clip that took its rest pose from the moment it
    // started would record a displaced one and end there.
    EXPECT_FALSE(AtRest());
    Frames(60);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(AtRest());
}

TEST_F(Animators, ABoolHoldsItsClipWhileTrueAndReleasesItWhenFalse) {
    Animator& a = MakeAnimated();
    a.SetBool("Pressed", true);
    Frames(30);
    for (int i = 0; i < 5; ++i) {
        a.SetBool("Pressed", true);  // written every frame, as the hand does: no restart
        Frames(1);
    }
    // With a rest height of 0.2 and a rest x scale of 1, the held pose is at height 0.1 and x
    // scale 0.8.
    EXPECT_NEAR(Visual().localPosition().y, rest.position.y - 0.1f, 1e-6f);
    EXPECT_NEAR(Visual().localScale().x, rest.scale.x * 0.8f, 1e-6f);
    a.SetBool("Pressed", false);
    Frames(3);
    const float partway = Visual().localPosition().y;
    EXPECT_GT(partway, rest.position.y - 0.1f);
    a.SetBool("Pressed", true);  // pressed again on the way up: goes down from about where it was
    Frames(1);
    EXPECT_LT(Visual().localPosition().y, partway);
    // The whole press travels 0.1, so a bound of 0.03 for one frame rules out a restart from the
    // rest pose or a jump to the fully pressed one.
    EXPECT_NEAR(Visual().localPosition().y, partway, 0.03f);
    a.SetBool("Pressed", false);
    Frames(12);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(AtRest());
}

TEST_F(Animators, StopAndRestoreTheRestPoseWhenDisabledOrWhenTheVisualGoes) {
    Animator& a = MakeAnimated();
    a.SetTrigger("Blocked");
    Frames(3);
    ASSERT_FALSE(AtRest());
    a.SetEnabled(false);
    // No frame runs between disabling and this check, so SetEnabled itself has to put the pose
    // back.
    EXPECT_TRUE(AtRest());
    Frames(30);
    EXPECT_TRUE(AtRest());

    a.SetEnabled(true);
    a.SetTrigger("Drop");
    Frames(2);
    Destroy(Visual().sceneObject());
    Frames(30);  // the animator must not touch the freed visual
    EXPECT_FALSE(a.IsPlaying());
    // The count outlives both the visual and the clip that was cut short.
    EXPECT_EQ(a.TriggerCount("Drop"), 1);

    a.SetTrigger("Drop");  // no visual any more: counted, nothing to play on
    EXPECT_EQ(a.TriggerCount("Drop"), 2);
    // The fixture's Ref still holds the root here, and the frames that follow run with the object
    // already destroyed.
    Destroy(*root);
    Frames(3);
}
