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
    landed = {};
    planned = {};
    incoming.clear();
    // Room for a full load, made while the lorry is built: sending and landing bricks in play allocate nothing.
    landed.Reserve(kRoomLayers, kRoomBricks);
    planned.Reserve(kRoomLayers, kRoomBricks);
    incoming.reserve(kRoomBricks);
    layers.reserve(kRoomLayers);
    spareLayers.clear();
    spareLayers.resize(kRoomLayers);
    // Reserving the outer list gives the layers inside it no room, so each gets its own.
    for (LorryBrickLayer& layer : spareLayers) layer.Reserve(kRoomBricks);
    transform().ReserveChildren(kRoomBricks);
}

void LorryBrickStack::Reserve(Brick& brick) {
    // A second booking would count the brick twice in planned.
    if (ReservationOf(brick)) return;
    // The pose is taken before Put, or the brick would be placed behind itself.
    const glm::mat4 pose = PoseOn(planned, brick.Size());
    planned.Put(LayerAt(pose[3].y), brick.Size().x, brick.Color());
    incoming.push_back({engine::Ref<Brick>(brick), pose});
}

void LorryBrickStack::Add(Brick& brick) {
    // The parent comes first because the height read next must be in the stack's frame.
    brick.transform().SetParent(&transform(), true);
    const std::size_t index = LayerAt(brick.transform().localPosition().y);
    GrowFromSpare(layers, spareLayers, index + 1);
    layers[index].Add(brick);
    landed.Put(index, brick.Size().x, brick.Color());
    const auto sent = std::find_if(incoming.begin(), incoming.end(),
                                   [&](const Reservation& r) { return r.brick.Get() == &brick; });
    if (sent != incoming.end()) {
        // planned stays as it is here, since Reserve already counted this brick.
        incoming.erase(sent);
    } else {
        // Landed without being sent (a load placed by hand): it still takes its place in what is to come.
        planned.Put(index, brick.Size().x, brick.Color());
    }
}

bool LorryBrickStack::TakeBack(const Brick& brick) {
    if (!incoming.empty()) return false;
    bool removed = false;
    for (LorryBrickLayer& layer : layers) removed = removed || layer.Remove(brick);
    if (!removed) return false;
    // Only the top layer can have held the brick alone: a layer opens only when those below are too full.
    while (!layers.empty() && layers.back().BrickCount() == 0) {
        spareLayers.push_back(std::move(layers.back()));
        layers.pop_back();
    }
    // Both loads again from what is left, layer by layer in landing order: each layer's sum and the load's
    // colour (layer 0's first brick) come out as they were.
    landed = {};
    landed.Reserve(kRoomLayers, kRoomBricks);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (const auto& b : layers[i].Bricks()) {
            if (b) landed.Put(i, b->Size().x, b->Color());
        }
    }
    planned = {};
    planned.Reserve(kRoomLayers, kRoomBricks);
    for (std::size_t i = 0; i < landed.Layers().size(); ++i) {
        for (const auto& b : layers[i].Bricks()) {
            if (b) planned.Put(i, b->Size().x, b->Color());
        }
    }
    return true;
}

glm::mat4 LorryBrickStack::GetLocalPosition(const Brick& brick) const {
    if (const Reservation* r = ReservationOf(brick)) return r->pose;
    return PoseOn(planned, brick.Size());
}

bool LorryBrickStack::IsFull() const { return IsFullWith(planned); }
bool LorryBrickStack::IsLoadedFull() const { return IsFullWith(landed); }

bool LorryBrickStack::AcceptsBrick(const Brick& brick) const { return Accepts(planned, IsFull(), brick.Color()); }

// Only the load's own colour counts: a blue brick mixed into a red load does not make this true
// for blue.
bool LorryBrickStack::HasBricksOfColor(const glm::vec4& color) const { return planned.HasColor(color); }

bool LorryBrickStack::IsFailed() const { return landed.IsFailed(); }

std::vector<engine::Ref<Brick>> LorryBrickStack::Incoming() const {
    std::vector<engine::Ref<Brick>> bricks;
    bricks.reserve(incoming.size());
    for (const auto& r : incoming) bricks.push_back(r.brick);
    return bricks;
}

bool LorryBrickStack::Accepts(const LorryLoad& load, bool full, const glm::vec4& color) {
    if (full) return false;
    return load.Count() == 0 || ColorsEqual(color, load.Color());
}

// The layouts put layer i at y = 0.5 i, so twice the height gives the layer back.
std::size_t LorryBrickStack::LayerAt(float localHeight) {
    // Rounding absorbs small drift: a height of 0.52 gives 1.04 and so layer 1. Heights must not
    // lie below -0.25, as no layer has a negative index.
    return static_cast<std::size_t>(std::nearbyint(2.0f * localHeight));
}

const LorryBrickStack::Reservation* LorryBrickStack::ReservationOf(const Brick& brick) const {
    for (const auto& r : incoming) {
        // Matched by address, so two bricks of equal size and colour keep separate places.
        if (r.brick.Get() == &brick) return &r;
    }
    return nullptr;
}

glm::mat4 LorryBrickStack::Pose(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}
