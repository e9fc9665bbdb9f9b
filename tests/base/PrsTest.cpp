#include "base/Math/Prs.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace {

using Torvin::Base::Prs;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "axis " << i;
}

TEST(Prs, TakesTheWorldOrTheLocalPoseOfATransform) {
    auto parent = engine::SceneObject::Create("parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent->transform().SetLocalRotation(quarterTurn);
    parent->transform().SetLocalScale(glm::vec3(2));
    auto child = parent->CreateChild("child");
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalScale({3, 1, 0.5f});

    // World: the child's offset (1, 0, 0) scaled by 2 to (2, 0, 0), turned a quarter about +y to (0, 0, -2),
    // then moved by the parent's (1, 2, 3). The scale is the product up the chain; the parent's is uniform, so
    // the quarter turn does not mix the axes.
    const Prs world(child->transform(), engine::Space::World);
    ExpectNear(world.position, {1, 2, 1});
    ExpectNear(world.scale, {6, 2, 1});
    EXPECT_NEAR(glm::abs(glm::dot(world.rotation, quarterTurn)), 1.0f, 1e-6f);

    const Prs local(child->transform(), engine::Space::Self);
    EXPECT_EQ(local.position, glm::vec3(1, 0, 0));
    EXPECT_EQ(local.scale, glm::vec3(3, 1, 0.5f));
    EXPECT_EQ(local.rotation, glm::quat(1, 0, 0, 0));
}

}  // namespace
