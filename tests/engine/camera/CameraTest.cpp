/*
 * Checks a camera's conversions between world and screen, its choice of main camera and its layer
 * mask. Each test builds its cameras through MakeCamera and compares results with values worked
 * out by hand or with the inverse conversion. Screen points are pixels with the origin at the
 * bottom left, and their z is the depth along the view. The fixed expectations assume a screen of
 * 1080 by 1920, whose centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using engine::Camera;

// The first quaternion argument is w, so the default (1, 0, 0, 0) is no rotation. The returned
// reference stays usable after the local handle is gone, because the scene keeps the object.
Camera& MakeCamera(glm::vec3 position = {}, glm::quat rotation = glm::quat(1, 0, 0, 0), bool main = true) {
    auto object = engine::SceneObject::Create("Camera");
    object->transform().SetPositionAndRotation(position, rotation);
    Camera& camera = object->AddComponent<Camera>();
    camera.SetTaggedMain(main);
    return camera;
}

// The tolerance applies to each axis on its own, so for screen points it covers pixels in x and y
// and world units in z.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles are in degrees, while glm builds the quaternion from radians.
glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

TEST(Camera, ProjectsInTheLeftHandedFrame) {
    Camera& camera = MakeCamera();
    // Straight ahead is the centre, +x is to the right, +y up; z of the result is the depth ahead.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {540, 960, 5}, 1e-3f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}).x, 540.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 5}).y, 960.0f);
    // The vertical field of view reaches the top edge.
    const float top = 5.0f * std::tan(glm::radians(30.0f));
    // Half of a 60 degree view is 30 degrees, so at depth 5 the top edge lies 5 * tan(30°), about
    // 2.887, above the axis. The side edge is that times the aspect 0.5625, about 1.624.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 5}).y, 1920.0f, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint({top * 1080.0f / 1920.0f, 0, 5}).x, 1080.0f, 1e-2f);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);

    // Turned to look along +x, its right is world -z.
    camera.transform().SetRotation(Euler(0, 90, 0));
    ExpectNear(camera.WorldToScreenPoint({5, 0, 0}), {540, 960, 5}, 1e-3f);
    EXPECT_GT(camera.WorldToScreenPoint({5, 0, -1}).x, 540.0f);
}

TEST(Camera, ScreenRaysStartOnTheNearPlaneAndPointIntoTheView) {
    Camera& camera = MakeCamera({1, 2, 3});
    const engine::Ray centre = camera.ScreenPointToRay({540, 960});
    // The near plane is 0.3 ahead of the camera, hence z = 3 + 0.3.
    ExpectNear(centre.origin, {1, 2, 3.3f}, 1e-4f);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);

    const engine::Ray right = camera.ScreenPointToRay({1080, 960});
    EXPECT_GT(right.direction.x, 0.0f);
    EXPECT_GT(right.direction.z, 0.0f);
    EXPECT_NEAR(glm::length(right.direction), 1.0f, 1e-5f);
    // Every point of a ray is seen at the ray's screen point.
    const glm::vec3 far = camera.ScreenPointToRay({100, 1700}).GetPoint(40.0f);
    // The ray's direction has unit length, so 40 is a distance along it and not a depth; only x
    // and y are compared.
    const glm::vec3 seen = camera.WorldToScreenPoint(far);
    EXPECT_NEAR(seen.x, 100.0f, 1e-2f);
    EXPECT_NEAR(seen.y, 1700.0f, 1e-2f);

    // Just as exact for a camera far from the world's origin.
    camera.transform().SetPosition({0, 1000, 0});
    const glm::vec3 distant = camera.ScreenPointToRay({100, 1700}).GetPoint(40.0f);
    const glm::vec3 seenDistant = camera.WorldToScreenPoint(distant);
    EXPECT_NEAR(seenDistant.x, 100.0f, 2e-2f);
    EXPECT_NEAR(seenDistant.y, 1700.0f, 2e-2f);
    // The orthographic origin expected below is worked out from this position.
    camera.transform().SetPosition({1, 2, 3});

    camera.SetOrthographic(true);
    const engine::Ray parallel = camera.ScreenPointToRay({0, 0});
    ExpectNear(parallel.direction, {0, 0, 1}, 1e-6f);
    // The half height is 5 and the half width 5 * 1080 / 1920 = 2.8125, so the bottom left ray
    // starts at (-1.8125, -3, 3.3).
    ExpectNear(parallel.origin, {1 - 5.0f * 1080 / 1920, 2 - 5.0f, 3.3f}, 1e-4f);
}

TEST(Camera, ScreenToWorldAndBackRoundTrips) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        bool orthographic;
        int width, height;
    };
    const Case cases[] = {
        {"default", {0, 0, 0}, {0, 0, 0}, false, 1080, 1920},
        {"tilted down on a pile", {0, 12, -9}, {50, 0, 0}, false, 1080, 1920},
        {"turned and rolled", {3, -2, 7}, {-20, 135, 10}, false, 1536, 2048},
        {"orthographic", {-4, 6, 1}, {30, -60, 0}, true, 1920, 1080},
    };
    // With the 1920 by 1080 screen the heights 1333 and 1920 lie above the top edge, so this also
    // holds the conversions to not clamping.
    const glm::vec3 screenPoints[] = {{0, 0, 1}, {540, 960, 10}, {1080, 1920, 25}, {17, 1333, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        Camera& camera = MakeCamera(c.position, Euler(c.euler.x, c.euler.y, c.euler.z));
        camera.SetOrthographic(c.orthographic);
        for (const glm::vec3& p : screenPoints) {
            const glm::vec3 world = camera.ScreenToWorldPoint(p);
            // The allowance grows with depth: 0.02 up to depth 10, 0.05 at 25 and 0.2 at 100.
            ExpectNear(camera.WorldToScreenPoint(world), p, 2e-2f * std::max(1.0f, p.z / 10));
        }
        const glm::vec3 world = c.position + camera.transform().rotation() * glm::vec3(1.5f, -0.5f, 8.0f);
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Depth is measured along the view axis: the offset's z of 8, not its length of about
        // 8.15.
        EXPECT_NEAR(screen.z, 8.0f, 1e-4f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({}, glm::quat(1, 0, 0, 0), false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);  // back to its place in creation order, not to the end
    EXPECT_EQ(Camera::main(), &first);

    first.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    engine::Destroy(second.sceneObject());
    // The first camera is inactive and the remaining one is untagged, so nothing else can step in.
    EXPECT_EQ(Camera::main(), nullptr);  // being destroyed counts as gone at once
    engine::Runtime::Get().Frame(1.0 / 60);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged.SetTaggedMain(true);
    EXPECT_EQ(Camera::main(), &untagged);
}

TEST(Camera, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera();
    camera.SetCullingMask(~(1u << 30));
    EXPECT_TRUE(camera.Draws(5));
    EXPECT_FALSE(camera.Draws(30));
    // Layer 32 is past the last bit of a 32-bit mask and must read as not drawn, although every
    // bit but 30 is set.
    EXPECT_FALSE(camera.Draws(32));
}

}  // namespace
