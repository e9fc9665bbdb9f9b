#include "content/levels/LevelView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/CameraFraming.h"

namespace content {
namespace {

// What a lorry and a buy object take up around where they stand (the lorry's bed, cab and wheels; the pad).
constexpr glm::vec3 kLorryMin{-1.65f, 0.0f, -0.9f}, kLorryMax{2.85f, 1.65f, 0.9f};
constexpr glm::vec3 kBuyHalf{1.5f, 0.3f, 1.0f};

void AddCorners(std::vector<glm::vec3>& out, const glm::vec3& pos, const glm::vec3& half, float rotY) {
    const glm::quat turn = glm::angleAxis(glm::radians(rotY), glm::vec3(0, 1, 0));
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        out.push_back(pos + turn * corner);
    }
}

// What the cameras frame of a level: its bricks, walls, the lorries of the first lane (of every lane with
// `allLanes`) and its buy objects.
std::vector<glm::vec3> FramedPoints(const LevelData& level, bool allLanes) {
    std::vector<glm::vec3> points;
    for (const auto& b : level.bricks) AddCorners(points, b.pos, b.size * 0.5f, b.rotY);
    for (const auto& w : level.walls) AddCorners(points, w.pos, w.size * 0.5f, w.rotY);
    for (std::size_t k = 0; k < level.lanes.size() && (allLanes || k == 0); ++k) {
        for (const glm::vec3& at : level.lanes[k].lorries) {
            AddCorners(points, at + (kLorryMin + kLorryMax) * 0.5f, (kLorryMax - kLorryMin) * 0.5f, 0.0f);
        }
    }
    for (const auto& buy : level.buyLorries) AddCorners(points, buy.pos, kBuyHalf, 0.0f);
    return points;
}


}  // namespace

std::vector<glm::vec3> LevelEyes(const LevelData& level) {
    std::vector<glm::vec3> eyes;
    // Phones held either way, and the 9:16 screens the game starts on.
    for (const glm::vec2 screen : {glm::vec2(390.0f, 844.0f), glm::vec2(844.0f, 390.0f), glm::vec2(1080.0f, 1920.0f),
                                   glm::vec2(1920.0f, 1080.0f)}) {
        for (bool allLanes : {false, true}) {
            if (allLanes && level.lanes.size() < 2) break;  // one lane: both framings see the same
            const CameraFraming::View view = CameraFraming::ViewFor(screen);
            eyes.push_back(FitView(FramedPoints(level, allLanes), view.rotation, view.fieldOfView, screen, BoardArea(screen)));
        }
    }
    return eyes;
}

BrickOnScreen SmallestBrickOnScreen(const LevelData& level, glm::vec2 screen) {
    // As the first camera frames the level at its start: the first lane open.
    const std::vector<glm::vec3> points = FramedPoints(level, false);
    BrickOnScreen smallest{"", 1e30f};
    if (level.bricks.empty()) return smallest;

    const CameraFraming::View view = CameraFraming::ViewFor(screen);
    const glm::quat rotation = view.rotation;
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 eye = FitView(points, rotation, view.fieldOfView, screen, BoardArea(screen));
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float aspect = screen.x / screen.y;
    std::vector<glm::vec3> corners;
    for (const auto& b : level.bricks) {
        corners.clear();
        AddCorners(corners, b.pos, b.size * 0.5f, b.rotY);
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& p : corners) {
            const glm::vec3 d = p - eye;
            const float z = std::max(glm::dot(d, forward), 0.01f);
            const glm::vec2 ndc(glm::dot(d, right) / (z * tanHalf * aspect), glm::dot(d, up) / (z * tanHalf));
            const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * screen;
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
        const float side = std::min(hi.x - lo.x, hi.y - lo.y) / PixelsPerPoint(screen);
        if (side < smallest.shorterSide) smallest = {b.id, side};
    }
    return smallest;
}

BrickOnScreen SmallestBrickOnPhone(const LevelData& level) {
    const BrickOnScreen portrait = SmallestBrickOnScreen(level, {390.0f, 844.0f});
    const BrickOnScreen landscape = SmallestBrickOnScreen(level, {844.0f, 390.0f});
    return portrait.shorterSide <= landscape.shorterSide ? portrait : landscape;
}

}  // namespace content
