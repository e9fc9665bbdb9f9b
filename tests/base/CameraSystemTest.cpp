/*
 * Checks how a camera system picks, cuts to and blends to the virtual cameras on its direct
 * children, reading the result off the driver's position and the children's active flags. The
 * shared fixture builds the main camera and driver first, then the cameras, then the system, so
 * that everything is in place when the system is added. Tests then send transition events or call
 * CutTo and BlendTo, and run frames where the driver has to notice a change by itself. The later
 * tests build their own scenes: from a template, without a driver or without cameras.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Components/CameraSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

using Torvin::Base::CameraSystem;
using Torvin::Events::CameraTransitionEvent;
using Transition = CameraTransitionEvent::Transition;

namespace {

// Keeps just the warning lines, in log order, so a test can compare the whole list and also catch
// a warning too many.
std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Lines()) {
        if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    }
    return out;
}

// A main camera with a driver, and a camera system whose children are A, B, a rig object holding a nested
// camera, and two cameras both named "Twin".
struct CameraSystems : ::testing::Test, testing_support::TestWorld {
    // Built by a lambda called on the spot, because a reference member must be bound when it is
    // initialised. Members initialise in declaration order, so the main camera and its driver
    // exist before the system below.
    engine::CameraDriver& driver = [] () -> engine::CameraDriver& {
        auto object = engine::SceneObject::Create("Main Camera");
        object->AddComponent<engine::Camera>().SetTaggedMain(true);
        return object->AddComponent<engine::CameraDriver>();
    }();
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Cameras");
    // The cameras stand at different positions, so the driver's position alone tells which one is
    // shown.
    engine::VirtualCamera& a = AddCamera(*root, "A", {0, 0, 0});
    engine::VirtualCamera& b = AddCamera(*root, "B", {10, 0, 0});
    engine::VirtualCamera& nested = AddCamera(*root->CreateChild("Rig"), "Nested", {0, 10, 0});
    engine::VirtualCamera& twin1 = AddCamera(*root, "Twin", {1, 1, 1});
    engine::VirtualCamera& twin2 = AddCamera(*root, "Twin", {2, 2, 2});
    // Declared after the cameras on purpose: the tests read the system's list and the shown camera
    // without running a frame first, so a camera declared below this line would be missed.
    CameraSystem& system = root->AddComponent<CameraSystem>();

    static engine::VirtualCamera& AddCamera(engine::SceneObject& parent, const std::string& name, glm::vec3 at) {
        auto object = parent.CreateChild(name);
        object->transform().SetPosition(at);
        return object->AddComponent<engine::VirtualCamera>();
    }
    glm::vec3 Shown() const { return driver.transform().position(); }
    // Reads the object's own flag, which is what the system switches, not the state inherited from
    // the parents.
    static bool Active(const engine::VirtualCamera& c) { return c.sceneObject().activeSelf(); }
};

TEST_F(CameraSystems, RegistersDirectChildrenAndStartsOnTheFirstWithoutABlend) {
    // Four and not five: A, B and both Twins are direct children, while Nested sits one level
    // lower under the rig.
    ASSERT_EQ(system.cameras().size(), 4u);
    EXPECT_EQ(system.cameras()[0].Get(), &a);
    EXPECT_EQ(system.cameras()[1].Get(), &b);
    // Shown at once, before any frame.
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 0));
    EXPECT_EQ(system.GetCurrentCameraName(), "A");
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(Active(twin1));
    EXPECT_FALSE(Active(twin2));
    EXPECT_TRUE(Active(nested)) << "a camera it does not own is left alone";
    // After a frame the driver must still treat the first camera as its starting point and not as
    // a change to blend to.
    Frames(1);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CameraSystems, ABlendTransitionLeavesOnlyTheTargetActiveAndTheRigBlends) {
    // Linear over one second makes the blend easy to follow: after 0.5 s the camera has gone half
    // of the 10 between A and B, so x is 5.
    driver.SetBlend({engine::BlendEase::Linear, 1.0});
    Frames(1);
    system.StartTransition(CameraTransitionEvent("B", Transition::Blend));
    // The active flags change inside the call, before any frame has run.
    for (const engine::VirtualCamera* c : {&a, &twin1, &twin2}) EXPECT_FALSE(Active(*c));
    EXPECT_TRUE(Active(b));
    // The driver picks up the new live camera in this frame. The frame itself adds no blend time,
    // since x is expected at 5 after exactly 0.5 s more.
    Frames(1);
    EXPECT_TRUE(driver.IsBlending());
    EXPECT_EQ(system.GetCurrentCameraName(), "B");
    Step(0.5);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    Step(0.5);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
}

TEST_F(CameraSystems, ACutTransitionShowsTheTargetInTheSameFrame) {
    Frames(1);
    // Any value other than Blend counts as a cut.
    for (const Transition cut : {Transition::Cut, static_cast<Transition>(7)}) {
        system.StartTransition(CameraTransitionEvent("B", cut));
        // Read with no frame in between: the cut itself has to move the driver, not the driver's
        // next update.
        EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
        EXPECT_FALSE(driver.IsBlending());
        EXPECT_EQ(system.GetCurrentCameraName(), "B");
        Frames(1);
        EXPECT_FALSE(driver.IsBlending());
        EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
        // Goes back to A so that the second pass starts from the same state as the first.
        system.CutTo("A");
        EXPECT_EQ(Shown(), glm::vec3(0, 0, 0));
    }
}

TEST_F(CameraSystems, AnUnknownNameIsLoggedAndTheCurrentCameraStaysLive) {
    Frames(1);
    for (const Transition t : {Transition::Blend, Transition::Cut}) {
        // The look-up is exact and covers registered cameras alone: "b" differs from B in case,
        // and "Nested" is in the scene but is no direct child.
        for (const std::string name : {"Nowhere", "b", "Nested", ""}) {
            // Cleared on each pass, so that the expected list holds one warning for one failed
            // transition.
            engine::Log::Clear();
            system.StartTransition(CameraTransitionEvent(name, t));
            Frames(1);
            EXPECT_EQ(Warnings(), std::vector<std::string>{"No camera with the name " + name});
            EXPECT_EQ(system.GetCurrentCameraName(), "A");
            EXPECT_TRUE(Active(a));
            EXPECT_FALSE(driver.IsBlending());
            EXPECT_EQ(Shown(), glm::vec3(0, 0, 0));
        }
    }
    EXPECT_FALSE(system.GetCamera("Nested"));
}

TEST_F(CameraSystems, OfTwoCamerasWithOneNameTheFirstInChildOrderWins) {
    // Names need not be unique. twin1 was created before twin2, so a look-up by name stops at it
    // and the shown position is (1, 1, 1), not (2, 2, 2).
    EXPECT_EQ(system.GetCamera("Twin").Get(), &twin1);
    system.CutTo("Twin");
    EXPECT_TRUE(Active(twin1));
    EXPECT_FALSE(Active(twin2));
    EXPECT_EQ(Shown(), glm::vec3(1, 1, 1));
}

TEST_F(CameraSystems, TransitionsToTheCurrentCamera) {
    driver.SetBlend({engine::BlendEase::Linear, 1.0});
    Frames(1);
    // To the live camera: nothing moves, with either transition.
    system.StartTransition(CameraTransitionEvent("A", Transition::Blend));
    system.StartTransition(CameraTransitionEvent("A", Transition::Cut));
    Frames(1);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 0));
    // A blend asked again for the camera being blended to carries on; a cut to it ends the blend there.
    system.BlendTo("B");
    Frames(1);  // the rig notices the change
    Step(0.25);
    // Asked a quarter of the way in. The blend must carry on to 0.25 + 0.25 = 0.5 s and x = 5;
    // starting again here would leave x short of that.
    system.BlendTo("B");
    Step(0.25);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    system.CutTo("B");
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(Warnings().empty());
}

// Built from a template the system wakes before its children do; the cut must still reach the driver.
TEST(CameraSystemFromATemplate, StartsOnTheFirstCameraBeforeItsChildrenWake) {
    auto mainCamera = engine::SceneObject::Create("Main Camera");
    auto& driver = mainCamera->AddComponent<engine::CameraDriver>();
    const engine::Template<CameraSystem> fab("Cameras", [](engine::SceneObject& root) -> CameraSystem& {
        // The system is added before any child exists, the reverse of the fixture's order.
        auto& system = root.AddComponent<CameraSystem>();
        root.CreateChild("A")->transform().SetPosition({3, 0, 0});
        root.CreateChild("B");
        for (engine::Transform* child : root.transform().children()) {
            child->sceneObject().AddComponent<engine::VirtualCamera>();
        }
        return system;
    });
    engine::Ref<CameraSystem> system = engine::Instantiate(fab);
    EXPECT_EQ(system->GetCurrentCameraName(), "A");
    EXPECT_FALSE(system->GetCamera("B")->sceneObject().activeSelf());
    EXPECT_EQ(driver.transform().position(), glm::vec3(3, 0, 0));
    // The children are awake by now, and the driver must agree with the system without starting a
    // blend.
    engine::Runtime::Get().Frame(1.0 / 60);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(driver.liveCameraName(), "A");
}

TEST(CameraSystemWithoutADriver, NamesNoCameraAndStillSwitches) {
    auto root = engine::SceneObject::Create("Cameras");
    root->CreateChild("A")->AddComponent<engine::VirtualCamera>();
    auto& b = root->CreateChild("B")->AddComponent<engine::VirtualCamera>();
    auto& system = root->AddComponent<CameraSystem>();
    // The current name depends on a driver, so there is none here although two cameras are
    // registered.
    EXPECT_EQ(system.GetCurrentCameraName(), "");
    system.CutTo("B");
    EXPECT_TRUE(b.sceneObject().activeSelf());
    // Switching works through the active flags, so the live virtual camera is B even with no
    // driver to show it.
    EXPECT_EQ(engine::VirtualCamera::Live(), &b);
}

TEST(CameraSystemWithoutCameras, StartsEmptyAndReportsEveryLookUp) {
    auto& system = engine::SceneObject::Create("Cameras")->AddComponent<CameraSystem>();
    EXPECT_TRUE(system.cameras().empty());
    // Starting with no children is silent: the one warning expected below comes from this look-up.
    system.StartTransition(CameraTransitionEvent("TwoLorryCam", Transition::Cut));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"No camera with the name TwoLorryCam"});
}

TEST(CameraSystemCut, NeedsACamera) {
    auto& system = engine::SceneObject::Create("Cameras")->AddComponent<CameraSystem>();
    // This overload takes a reference, so no look-up by name has run and the null reaches the cut
    // itself, which throws.
    EXPECT_THROW(system.CutTo(engine::Ref<engine::VirtualCamera>()), engine::NullReferenceException);
    system.BlendTo(engine::Ref<engine::VirtualCamera>());  // a missing camera is nothing to blend to
}

}  // namespace
