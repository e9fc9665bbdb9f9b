#include "content/scenes/CameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "base/Components/CameraSystem.h"
#include "content/looks/LookDetail.h"
#include "content/looks/LorrySway.h"
#include "content/ui/UiStyle.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sun.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"

namespace content {
namespace {

// Each bit of i picks min or max on one axis: i = 5 (binary 101) gives max.x, min.y, max.z.
// Corners are transformed one by one, so a turned box keeps its true outline.
void AddBox(std::vector<glm::vec3>& out, const engine::Transform& t, const glm::vec3& min, const glm::vec3& max) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(t.TransformPoint({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z}));
    }
}

}  // namespace

void AddColliderCorners(const engine::BoxCollider& box, std::vector<glm::vec3>& out) {
    AddBox(out, box.transform(), box.center() - box.size() * 0.5f, box.center() + box.size() * 0.5f);
}

void AddMeshCorners(const engine::SceneObject& root, std::vector<glm::vec3>& out, bool withoutBricks) {
    // A swaying cab counts where it rests: the sway is a look, not a move. It is put at rest while its corners
    // are read (as the same transforms compute them at rest, to the last bit), then sways on.
    const std::vector<LorrySway*> sways = root.GetComponentsInChildren<LorrySway>(true);
    for (LorrySway* sway : sways) sway->HoldAtRest(true);
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (withoutBricks && renderer->GetComponentInParent<Brick>(true)) continue;
        if (renderer->GetComponent<LookDetail>()) continue;
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const auto& bounds = filter->sharedMesh()->bounds();
        AddBox(out, renderer->transform(), bounds.min(), bounds.max());
    }
    for (LorrySway* sway : sways) sway->HoldAtRest(false);
}

void AddLevelContentPoints(const Level& level, bool allLanes, std::vector<glm::vec3>& out) {
    for (const auto& brick : level.PileBricks()) {
        if (brick && brick->collider) AddColliderCorners(*brick->collider, out);
    }
    // The walls are found by the child's name; if that object is renamed, they silently drop out
    // of the framing.
    if (const engine::Transform* walls = level.transform().Find("Walls")) {
        for (const auto* wall : walls->sceneObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
            AddColliderCorners(*wall, out);
        }
    }
    for (const auto& lane : level.Lanes()) {
        // A closed lane is an inactive object, so its lorries count only with allLanes.
        if (!lane || (!allLanes && !lane->sceneObject().activeSelf())) continue;
        for (const Lorry* lorry : lane->sceneObject().GetComponentsInChildren<Lorry>(true)) {
            AddMeshCorners(lorry->sceneObject(), out);
        }
    }
    for (const auto& buy : level.BuyLorries()) {
        if (!buy) continue;
        if (const auto* box = buy->GetComponent<engine::BoxCollider>()) AddColliderCorners(*box, out);
    }
}

engine::Rect BoardArea(glm::vec2 screen) {
    const float unit = ui::UiScale(screen);
    const float margin = ui::kBoardMargin * unit;
    const float top = ui::kTopBarHeight * unit;
    return engine::Rect::MinMaxRect(margin, margin, screen.x - margin, screen.y - top);
}

glm::vec3 FitView(const std::vector<glm::vec3>& points, const glm::quat& rotation, float fieldOfView, glm::vec2 screen,
                  const engine::Rect& area) {
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = screen.x / screen.y;
    // The area in normalised device units.
    const glm::vec2 lo = glm::vec2(area.xMin(), area.yMin()) / screen * 2.0f - 1.0f;
    // For example, x = 270 on a screen 1080 wide becomes 270 / 1080 * 2 - 1 = -0.5; the screen's
    // edges lie at -1 and 1.
    const glm::vec2 hi = glm::vec2(area.xMax(), area.yMax()) / screen * 2.0f - 1.0f;

    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) centre += p;
    if (!points.empty()) centre /= static_cast<float>(points.size());
    // The 30 units are only a starting guess that the rounds below correct. With no points the
    // centre stays at the origin and this guess is what is returned.
    glm::vec3 eye = centre - forward * 30.0f;
    // A perspective fit has no closed form; a few rounds of "centre it, then scale the distance" settle it. A
    // round depends on the eye alone: once one leaves it where it was, the rest would too.
    for (int round = 0; round < 24; ++round) {
        const glm::vec3 before = eye;
        glm::vec2 min(1e30f), max(-1e30f);
        float depth = 0.0f;
        for (const glm::vec3& p : points) {
            const glm::vec3 d = p - eye;
            // A point level with the eye or behind it would give a zero or negative depth, and the
            // division below would blow up or mirror it; the clamp keeps it in front.
            const float z = std::max(glm::dot(d, forward), 0.01f);
            const glm::vec2 ndc(glm::dot(d, right) / (z * tanHalf * aspect), glm::dot(d, up) / (z * tanHalf));
            min = glm::min(min, ndc);
            max = glm::max(max, ndc);
            depth += z;
        }
        // Without points the division below would be by zero, and min and max would still hold
        // their starting extremes.
        if (points.empty()) break;
        depth /= static_cast<float>(points.size());
        // Positive when the points sit too far right or up. Moving the eye the same way shifts
        // them back, and multiplying by depth and tanHalf turns the screen offset into world units
        // at the average depth.
        const glm::vec2 off = (min + max) * 0.5f - (lo + hi) * 0.5f;
        // The tighter axis decides, so nothing spills over on the other. Points 1.5 wide in an
        // area of 1.8 and 1.2 high in one of 1.6 give 0.83 and 0.75; 0.83 wins, and at a depth of
        // 30 the eye moves about 5 units closer. Above 1 it backs away.
        const float scale = std::max((max.x - min.x) / (hi.x - lo.x), (max.y - min.y) / (hi.y - lo.y));
        eye += right * (off.x * depth * tanHalf * aspect) + up * (off.y * depth * tanHalf);
        eye += forward * (depth - depth * scale);
        if (eye == before) break;
    }
    return eye;
}

float PixelsPerPoint(glm::vec2 screen) { return std::min(screen.x, screen.y) / 390.0f; }

namespace {

// Where a camera at `eye` with `rotation` and `fieldOfView` sees a world point, in screen pixels.
glm::vec2 Project(const glm::vec3& p, const glm::vec3& eye, const glm::quat& rotation, float fieldOfView,
                  glm::vec2 screen) {
    const glm::vec3 d = p - eye;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float z = std::max(glm::dot(d, rotation * glm::vec3(0, 0, 1)), 0.01f);
    const glm::vec2 ndc(glm::dot(d, rotation * glm::vec3(1, 0, 0)) / (z * tanHalf * screen.x / screen.y),
                        glm::dot(d, rotation * glm::vec3(0, 1, 0)) / (z * tanHalf));
    return (ndc + 1.0f) * 0.5f * screen;
}

}  // namespace

float SmallestBrickPoints(const Level& level, glm::vec2 screen) {
    std::vector<glm::vec3> points, corners;
    AddLevelContentPoints(level, false, points);
    if (points.empty()) return 0.0f;
    const CameraFraming::View view = CameraFraming::ViewFor(screen);
    const glm::vec3 eye = FitView(points, view.rotation, view.fieldOfView, screen, BoardArea(screen));
    float smallest = 0.0f;
    bool any = false;
    for (const auto& brick : level.PileBricks()) {
        if (!brick || !brick->collider) continue;
        corners.clear();
        AddColliderCorners(*brick->collider, corners);
        glm::vec2 min(1e30f), max(-1e30f);
        for (const glm::vec3& c : corners) {
            const glm::vec2 s = Project(c, eye, view.rotation, view.fieldOfView, screen);
            min = glm::min(min, s);
            max = glm::max(max, s);
        }
        const float side = std::min(max.x - min.x, max.y - min.y) / PixelsPerPoint(screen);
        smallest = any ? std::min(smallest, side) : side;
        any = true;
    }
    return smallest;
}

CameraFraming::View CameraFraming::ViewFor(glm::vec2 screen) {
    // A narrow lens from further off keeps the back of the pile nearly as large as its front. Upright, the board
    // is as wide as the screen and looks down steeply; turned, its depth must fit the screen's short side, and a
    // flatter look gives the bricks room.
    const bool turned = screen.x > screen.y;
    const float pitch = turned ? kTurnedPitch : kPitch;
    const glm::vec3 forward(0.0f, -std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch)));
    return {glm::quatLookAtLH(forward, {0, 1, 0}), turned ? kTurnedFieldOfView : kFieldOfView};
}

void CameraFraming::OnFrame() {
    const auto* mode = GetComponentInParent<LevelMode>(true);
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    if (!level) return;
    const glm::vec2 screen = engine::Screen::size();
    if (level.Get() == framedLevel_ && screen == framedScreen_) return;
    framedLevel_ = level.Get();
    framedScreen_ = screen;
    Frame(*level);
    FitShadows(*level);
}

void CameraFraming::FitShadows(const Level& level) {
    points_.clear();
    AddLevelContentPoints(level, true, points_);
    if (points_.empty()) return;
    engine::Bounds area(points_.front(), glm::vec3(0.0f));
    for (const glm::vec3& p : points_) area.Encapsulate(p);
    // Down to the yard they cast on, and up past the top of a brick's flight, which rises above the pile.
    area.Encapsulate(glm::vec3(area.center.x, 0.0f, area.center.z));
    area.Encapsulate(glm::vec3(area.center.x, area.max().y + kFlightHeadroom, area.center.z));
    engine::Sun::SetShadowArea(area);
}

void CameraFraming::Frame(const Level& level) {
    const auto* system = GetComponent<Torvin::Base::CameraSystem>();
    if (!system) return;
    const glm::vec2 screen = engine::Screen::size();
    const View view = ViewFor(screen);
    const engine::Rect area = BoardArea(screen);
    // Cameras that see the same things frame alike: the level is gathered and fitted once per kind of view (one
    // lane, all lanes), not once per camera.
    struct Fit {
        bool done = false;
        bool found = false;
        glm::vec3 eye{0.0f};
    };
    Fit fits[2];
    // With every lane open both kinds see the same things: one fit serves both.
    bool laneClosed = false;
    for (const auto& lane : level.Lanes()) laneClosed = laneClosed || (lane && !lane->sceneObject().activeSelf());
    for (const auto& camera : system->cameras()) {
        if (!camera) continue;
        const bool allLanes = laneClosed && camera->sceneObject().name() != "OneLorryCam";
        Fit& fit = fits[allLanes ? 1 : 0];
        if (!fit.done) {
            fit.done = true;
            points_.clear();
            AddLevelContentPoints(level, allLanes, points_);
            fit.found = !points_.empty();
            if (fit.found) fit.eye = FitView(points_, view.rotation, view.fieldOfView, screen, area);
        }
        if (!fit.found) continue;
        camera->SetFieldOfView(view.fieldOfView);
        camera->transform().SetPositionAndRotation(fit.eye, view.rotation);
    }
}

}  // namespace content
