/*
 * Checks how anchors, pivot, position and size turn into screen pixels measured from the
 * bottom-left corner. Small builders make a canvas and hang elements under it; each test then lays
 * out, through Canvas::UpdateAllLayouts or a Runtime frame, and reads the result back with
 * ScreenRect. The screen size is shared by the whole process, so it has to be set before the
 * layout that should see it. Tests that set none expect numbers that hold for a 1080x1920 screen,
 * where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;

// Anchors and pivot are fractions, position and sizeDelta are canvas units. sizeDelta is added to
// the span between the anchors: with both anchors on one point it is the size itself, while across
// a 1080 unit parent a delta of -40 leaves 1040.
struct Layout {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

RectTransform& AddElement(engine::SceneObject& parent, const Layout& l) {
    auto object = parent.CreateChild("Element");
    auto& rt = object->AddComponent<RectTransform>();
    rt.SetAnchors(l.anchorMin, l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetAnchoredPosition(l.position);
    rt.SetSizeDelta(l.sizeDelta);
    return rt;
}

// A match of 0 takes the scale from the screen's width, 1 from its height; the tests use only
// these two ends.
Canvas& MakeCanvas(float match) {
    auto object = engine::SceneObject::Create("Canvas");
    auto& canvas = object->AddComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(match);
    return canvas;
}

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Position scales along with size because the canvas and the screen share their bottom-left
// corner.
Rect Scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// The reference resolution is a 1080x1920 phone. Expected rectangles are given in canvas units from the
// canvas's bottom-left corner, times the pixels per canvas unit of the case.
TEST(CanvasLayout, AnchorsFollowTheScreenShape) {
    // Its top right corner sits 20 units inside the canvas's: on 1080x1920 that gives x = 1080 -
    // 20 - 200 = 860 and y = 1920 - 20 - 100 = 1800.
    const Layout topRight{{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}};
    // The pivot centres it, so x is half the canvas width less 200: 340 on a width of 1080, 520 on
    // 1440.
    const Layout bottomCentre{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 150}};
    const Layout stretchedInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
    // It hangs from the top edge at full width; on a canvas 1440 units high its bottom is at 1440
    // - 300 = 1140.
    const Layout topBand{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}};
    struct Case {
        const char* name;
        int width, height;
        float match;
        Layout layout;
        float scale;  // pixels per canvas unit
        Rect expectedInCanvas;
    };
    // The side that does not set the scale follows from it: 2048 / (1536 / 1080) = 1440 units high
    // here, and 1536 / (2048 / 1920) = 1440 units wide below.
    const float byWidth = 1536.0f / 1080.0f;   // canvas 1080 x 1440
    const float byHeight = 2048.0f / 1920.0f;  // canvas 1440 x 1920
    const Case cases[] = {
        {"phone, corner", 1080, 1920, 0, topRight, 1, {860, 1800, 200, 100}},
        {"phone, bottom centre", 1080, 1920, 0, bottomCentre, 1, {340, 100, 400, 150}},
        {"phone, stretched", 1080, 1920, 0, stretchedInset, 1, {20, 20, 1040, 1880}},
        {"tablet by width, corner", 1536, 2048, 0, topRight, byWidth, {860, 1320, 200, 100}},
        {"tablet by width, stretched", 1536, 2048, 0, stretchedInset, byWidth, {20, 20, 1040, 1400}},
        {"tablet by width, top band", 1536, 2048, 0, topBand, byWidth, {0, 1140, 1080, 300}},
        {"tablet by height, corner", 1536, 2048, 1, topRight, byHeight, {1220, 1800, 200, 100}},
        {"tablet by height, bottom centre", 1536, 2048, 1, bottomCentre, byHeight, {520, 100, 400, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ProcessState::Reset();
        engine::Screen::SetSize(c.width, c.height);
        Canvas& canvas = MakeCanvas(c.match);
        RectTransform& element = AddElement(canvas.sceneObject(), c.layout);
        Canvas::UpdateAllLayouts();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        ExpectRect(element.ScreenRect(), Scaled(c.expectedInCanvas, c.scale));
    }
}

TEST(CanvasLayout, ChildrenLayOutInsideTheirParentAndFollowAResize) {
    Canvas& canvas = MakeCanvas(0);
    // The panel covers x 20 to 1060 and y 20 to 1900, so the badge's anchor falls at (1060, 960),
    // on the panel's edge and not the canvas's.
    RectTransform& panel = AddElement(canvas.sceneObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
    // Right edge, vertically centred, pivot on its right edge.
    RectTransform& badge = AddElement(panel.sceneObject(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 60}});
    Canvas::UpdateAllLayouts();
    ExpectRect(badge.ScreenRect(), {1060 - 10 - 80, 960 - 30, 80, 60});

    engine::Screen::SetSize(1536, 2048);  // the canvas becomes 1080 x 1440 units
    // No explicit layout call here: the frame itself has to notice the new size. The panel's right
    // edge stays at 1060 units, but its middle drops from 960 to 720.
    engine::Runtime::Get().Frame(1.0 / 60);
    ExpectRect(badge.ScreenRect(), Scaled({1060 - 10 - 80, 720 - 30, 80, 60}, 1536.0f / 1080.0f));
}

TEST(CanvasLayout, ACameraCanvasCoversTheScreenAsAnOverlayDoes) {
    auto cameraObject = engine::SceneObject::Create("UiCamera");
    // The camera is moved and turned on purpose: the expected rectangle is the overlay's, so the
    // canvas must follow the camera's pose.
    cameraObject->transform().SetPositionAndRotation({5, 3, -2}, glm::quat(glm::radians(glm::vec3(10, 40, 0))));
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera.SetOrthographic(orthographic);
        Canvas& canvas = MakeCanvas(0);
        canvas.SetWorldCamera(&camera);
        canvas.SetPlaneDistance(50);
        RectTransform& element = AddElement(canvas.sceneObject(), {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}});
        Canvas::UpdateAllLayouts();
        ExpectRect(element.ScreenRect(), {860, 1800, 200, 100}, 0.05f);
        // The element's left edge is at 860, so these two points lie 10 pixels to either side of
        // it.
        EXPECT_TRUE(element.ContainsScreenPoint({870, 1810}));
        EXPECT_FALSE(element.ContainsScreenPoint({850, 1810}));
        // The canvas stands at its plane distance in front of the camera.
        EXPECT_NEAR(camera.WorldToScreenPoint(canvas.transform().position()).z, 50.0f, 1e-3f);
        // The camera serves both passes, so the first canvas is removed, and a frame run, before
        // the second one is built.
        engine::Destroy(canvas.sceneObject());
        engine::Runtime::Get().Frame(1.0 / 60);
    }
}

TEST(CanvasLayout, AnElementPlacedInTheWorldStaysWhereItWasPut) {
    // A hand that follows the pointer is placed by world position on the canvas's plane.
    auto cameraObject = engine::SceneObject::Create("UiCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    Canvas& canvas = MakeCanvas(0);
    canvas.SetWorldCamera(&camera);
    RectTransform& hand = AddElement(canvas.sceneObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    Canvas::UpdateAllLayouts();

    // The third component is the distance from the camera; taking the canvas's own plane distance
    // keeps the hand on its plane.
    hand.transform().SetPosition(camera.ScreenToWorldPoint({300, 700, canvas.planeDistance()}));
    engine::Runtime::Get().Frame(1.0 / 60);
    EXPECT_NEAR(hand.ScreenRect().center().x, 300.0f, 0.05f);
    EXPECT_NEAR(hand.ScreenRect().center().y, 700.0f, 0.05f);
    // The anchors are at the canvas's corner, the pivot is central and the scale is 1, so the
    // anchored position must equal the pixel position. It was last set to (0, 0), so it has to be
    // worked out from the world position.
    EXPECT_NEAR(hand.anchoredPosition().x, 300.0f, 0.05f);
    EXPECT_NEAR(hand.anchoredPosition().y, 700.0f, 0.05f);
}

}  // namespace
