/*
 * Three helper groups are tested: flat footprints of 3D bounds, component lookup through a
 * collider's attached body, and per-axis drag on a velocity. The lookup test builds small object
 * trees, because which object is searched depends on where the body sits relative to the collider.
 */
#include <gtest/gtest.h>

#include "base/Extensions/BoundsExtensions.h"
#include "base/Extensions/ColliderExtension.h"
#include "base/Extensions/RigidBodyExtensions.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace Torvin::Base;
using namespace engine;

namespace {
// An empty component whose address tells which object the lookup searched.
class Marker : public Component {
    ENGINE_CLASS(Marker)
};
}  // namespace

TEST(BoundsExtensions, FootprintsOnTheGroundAndFacingPlanes) {
    const Bounds b({1, 5, 2}, {6, 2, 2});  // extents (3, 1, 1)
    // The corner is centre minus extents, here x 1 - 3 = -2 and z 2 - 1 = 1. The XY footprint
    // takes y instead, 5 - 1 = 4.
    EXPECT_EQ(BoundsExtensions::RectXZ(b), (Rect{-2, 1, 6, 2}));
    EXPECT_EQ(BoundsExtensions::RectXY(b), (Rect{-2, 4, 6, 2}));
}

TEST(ColliderExtension, LooksOnTheBodysObjectNotTheCollidersOwn) {
    Ref<SceneObject> root = SceneObject::Create("root");
    root->AddComponent<Rigidbody>();
    Marker& onBody = root->AddComponent<Marker>();
    Ref<SceneObject> child = root->CreateChild("child");
    child->AddComponent<Marker>();
    // The child has no body of its own, so the collider belongs to the root's body and the child's
    // Marker must be passed over.
    BoxCollider& attached = child->AddComponent<BoxCollider>();

    Marker* found = nullptr;
    EXPECT_TRUE(ColliderExtension::TryGetComponentOnBody(attached, found));
    EXPECT_EQ(found, &onBody);

    Ref<SceneObject> loose = SceneObject::Create("loose");
    loose->AddComponent<Marker>();
    // No body, so the lookup fails although a Marker sits beside the collider. The pointer still
    // holds onBody from before, so the null check shows that failure clears it.
    EXPECT_FALSE(ColliderExtension::TryGetComponentOnBody(loose->AddComponent<BoxCollider>(), found));
    EXPECT_EQ(found, nullptr);

    Ref<SceneObject> bare = SceneObject::Create("bare");
    bare->AddComponent<Rigidbody>();
    // A body without a Marker on its object fails as well.
    EXPECT_FALSE(ColliderExtension::TryGetComponentOnBody(bare->AddComponent<BoxCollider>(), found));
}

TEST(RigidBodyExtensions, DragScalesEachAxisByOneStep) {
    Ref<SceneObject> o = SceneObject::Create("body");
    Rigidbody& body = o->AddComponent<Rigidbody>();
    body.SetVelocity({10, 10, 10});
    // 1 - drag * 0.02 per axis: 0.5 halves, 0 keeps, 100 reverses (factor -1).
    RigidBodyExtensions::ApplyDrag(body, {25, 0, 100});
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-5f);
    // A drag of 0 gives a factor of exactly 1, so this axis can be compared without tolerance.
    EXPECT_EQ(body.velocity().y, 10.0f);
    EXPECT_NEAR(body.velocity().z, -10.0f, 1e-5f);
}
