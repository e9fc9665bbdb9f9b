/*
 * Checks that a tap at a screen point selects what lies under it. The fixture sets up a main
 * camera looking at the origin from z = -10 and a selector; the test turns world points into
 * screen points with that same camera and passes them to SelectAt. The result and the onSelected
 * events together show what was picked.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/select/SelectByFinger.h"
#include "engine/select/Selectable.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Selection : ::testing::Test, testing_support::TestWorld {
    Camera& camera = MakeCamera();
    SelectByFinger& selector = SceneObject::Create("input")->AddComponent<SelectByFinger>();

    // Static because it runs as a member initialiser. Nothing hands this camera to the selector,
    // hence the main tag.
    static Camera& MakeCamera() {
        auto o = SceneObject::Create("camera");
        o->transform().SetPosition({0, 0, -10});
        auto& c = o->AddComponent<Camera>();
        c.SetTaggedMain(true);
        return c;
    }
    static SceneObject& Box(const char* name, glm::vec3 at, int layer, bool selectable) {
        auto o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        if (selectable) o->AddComponent<Selectable>();
        return *o;
    }
    glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }
};

}  // namespace

TEST_F(Selection, TheNearestHitDecidesAndEveryTapSelectsAgain) {
    auto& brick = Box("brick", {0, 0, 0}, 10, true);
    std::vector<SceneObject*> by;
    brick.GetComponent<Selectable>()->onSelected().AddListener(
        Delegate<void(SceneObject*)>::FromCallable([&](SceneObject* s) { by.push_back(s); }));
    const glm::vec2 at = ScreenOf({0, 0, 0});
    EXPECT_EQ(selector.SelectAt(at), brick.GetComponent<Selectable>());
    EXPECT_EQ(selector.SelectAt(at), brick.GetComponent<Selectable>());
    // The second tap reports again although the brick was already selected, and the listener
    // receives the selector's object, not the brick.
    EXPECT_EQ(by, (std::vector<SceneObject*>{&selector.sceneObject(), &selector.sceneObject()}));

    Box("wall", {0, 0, -3}, 0, false);  // in front, nothing to select on it
    // The wall is 7 units from the camera and the brick 10. The nearest hit ends the search even
    // without a Selectable, so selection does not reach through it.
    EXPECT_EQ(selector.SelectAt(at), nullptr);
    selector.layerMask = 1 << 10;  // the wall's layer is not looked at
    EXPECT_EQ(selector.SelectAt(at), brick.GetComponent<Selectable>());
    EXPECT_EQ(selector.SelectAt(ScreenOf({5, 0, 0})), nullptr) << "nothing there";
}
