/*
 * Checks how a body turns forces and gravity into velocity, and velocity into position, and how
 * colliders find the body they belong to. The tests build bodies through MakeBody and advance time
 * through Step, whose frames each last exactly one fixed step, so the expected values can be
 * worked out by hand, step by step.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// The local Ref is gone once this returns, so callers rely on something other than that handle to
// keep the object, and with it the returned reference, alive.
Rigidbody& MakeBody(float mass, bool gravity) {
    Ref<SceneObject> o = SceneObject::Create("body");
    Rigidbody& body = o->AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetUseGravity(gravity);
    return body;
}

// One physics step per frame.
void Step(int steps) {
    for (int i = 0; i < steps; ++i) Runtime::Get().Frame(Runtime::kFixedStep);
}

}  // namespace

TEST(Rigidbody, ForceModesChangeVelocityAsTheirUnitsSay) {
    // Mass 2, a push of (4, 0, 0), then three steps of 0.02 s.
    struct Case {
        ForceMode mode;
        bool everyStep;
        float velocity;
    } cases[] = {
        {ForceMode::Force, true, 4.0f / 2 * 0.02f * 3},
        {ForceMode::Acceleration, true, 4.0f * 0.02f * 3},
        {ForceMode::Impulse, false, 4.0f / 2},
        {ForceMode::VelocityChange, false, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = MakeBody(2, false);
        Step(1);
        body.AddForce({4, 0, 0}, c.mode);
        Step(1);
        for (int i = 0; i < 2; ++i) {
            // A continuous push counts for one step and has to be renewed: as a Force it adds 4 /
            // 2 * 0.02 = 0.04 per step, 0.12 after three. The one-off modes are given once and
            // their velocity stays.
            if (c.everyStep) body.AddForce({4, 0, 0}, c.mode);
            Step(1);
        }
        EXPECT_NEAR(body.velocity().x, c.velocity, 1e-5f);
        EXPECT_GT(body.transform().position().x, 0.0f);
        Destroy(body.sceneObject());
        Step(1);
    }
}

TEST(Rigidbody, GravityAndVelocityMoveTheObjectEachStep) {
    Rigidbody& falling = MakeBody(1, true);
    Rigidbody& kinematic = MakeBody(1, true);
    kinematic.SetIsKinematic(true);
    kinematic.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(falling.velocity().y, -9.81f * 0.2f, 1e-4f);
    // Semi-implicit: each step moves by the velocity it has just reached.
    EXPECT_NEAR(falling.transform().position().y, -9.81f * 0.02f * 0.02f * 55, 1e-4f);
    EXPECT_EQ(kinematic.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(kinematic.transform().position(), glm::vec3(0.0f));

    // A moved body's collider is found where the body now is.
    BoxCollider& box = falling.sceneObject().AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &falling);
    const glm::vec3 nearTop = falling.transform().position() + glm::vec3(0, 0.45f, 0);
    EXPECT_TRUE(Physics::CheckBox(nearTop, glm::vec3(0.01f)));
    // Steps 11 to 15 drop the body by 9.81 * 0.0004 * 65, about 0.255, so the point that was 0.45
    // above its centre ends about 0.705 above it, outside the box.
    Step(5);
    EXPECT_FALSE(Physics::CheckBox(nearTop, glm::vec3(0.01f)));
    EXPECT_TRUE(Physics::CheckBox(falling.transform().position(), glm::vec3(0.01f)));
}

TEST(Rigidbody, ColliderFindsTheBodyOnAnAncestor) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Rigidbody& body = root->AddComponent<Rigidbody>();
    Ref<SceneObject> child = root->CreateChild("child");
    BoxCollider& box = child->AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    Ref<SceneObject> loose = SceneObject::Create("loose");
    EXPECT_EQ(loose->AddComponent<BoxCollider>().attachedRigidbody(), nullptr);
}
