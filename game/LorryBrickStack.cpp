#include "game/LorryBrickStack.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "game/Brick.h"
#include "game/ColorEquality.h"

void LorryBrickStack::OnCreate() {
    layers.clear();
    planned.clear();
    incoming.clear();
}

void LorryBrickStack::Reserve(Brick& brick) {
    if (ReservationOf(brick)) return;
    const glm::mat4 pose = PoseOn(planned, brick);
    Put(planned, LayerAt(pose[3].y), brick, plannedColor);
    incoming.push_back({engine::Ref<Brick>(brick), pose});
}

void LorryBrickStack::Add(Brick& brick) {
    brick.transform().SetParent(&transform(), true);
    const std::size_t index = LayerAt(brick.transform().localPosition().y);
    Put(layers, index, brick, stackColor);
    const auto sent = std::find_if(incoming.begin(), incoming.end(),
                                   [&](const Reservation& r) { return r.brick.Get() == &brick; });
    if (sent != incoming.end()) {
        incoming.erase(sent);
    } else {
        // Landed without being sent (a load placed by hand): it still takes its place in what is to come.
        Put(planned, index, brick, plannedColor);
    }
}

void LorryBrickStack::Put(std::vector<LorryBrickLayer>& on, std::size_t index, Brick& brick, glm::vec4& color) {
    while (on.size() <= index) on.emplace_back();
    on[index].Add(brick);
    if (index == 0 && on[0].BrickCount() == 1) color = brick.Color();
}

glm::mat4 LorryBrickStack::GetLocalPosition(const Brick& brick) const {
    if (const Reservation* r = ReservationOf(brick)) return r->pose;
    return PoseOn(planned, brick);
}

bool LorryBrickStack::IsFull() const { return IsFullWith(planned); }
bool LorryBrickStack::IsLoadedFull() const { return IsFullWith(layers); }

bool LorryBrickStack::AcceptsBrick(const Brick& brick) const {
    if (IsFull()) return false;
    if (CountOf(planned) == 0) return true;
    return ColorsEqual(brick.Color(), plannedColor);
}

bool LorryBrickStack::HasBricksOfColor(const glm::vec4& color) const {
    return !planned.empty() && ColorsEqual(plannedColor, color);
}

bool LorryBrickStack::IsFailed() const {
    for (const auto& layer : layers) {
        if (!layer.AllBricksHasColor(stackColor)) return false;
    }
    return true;
}

std::vector<engine::Ref<Brick>> LorryBrickStack::Incoming() const {
    std::vector<engine::Ref<Brick>> bricks;
    bricks.reserve(incoming.size());
    for (const auto& r : incoming) bricks.push_back(r.brick);
    return bricks;
}

const LorryBrickStack::Reservation* LorryBrickStack::ReservationOf(const Brick& brick) const {
    for (const auto& r : incoming) {
        if (r.brick.Get() == &brick) return &r;
    }
    return nullptr;
}

int LorryBrickStack::CountOf(const std::vector<LorryBrickLayer>& on) {
    int count = 0;
    for (const auto& layer : on) count += layer.BrickCount();
    return count;
}

glm::mat4 LorryBrickStack::Pose(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// The layouts put layer i at y = 0.5 i, so twice the height gives the layer back.
std::size_t LorryBrickStack::LayerAt(float localY) { return static_cast<std::size_t>(std::nearbyint(2.0f * localY)); }
