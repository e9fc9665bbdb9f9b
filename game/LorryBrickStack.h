#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/LorryBrickLayer.h"
#include "game/LorryLoad.h"

class Brick;

// A lorry's load: where the next brick goes on the bed, and what the level asks of it. The stack's frame has
// x along the bed (rows grow towards -x), y up and z across; layer i lies at y = 0.5 i.
//
// A brick belongs to the stack from the moment it is sent: its place is reserved then, and the questions the
// level asks while choosing a lorry (colour, acceptance, fullness) see the stack as it will be once the bricks
// on their way have landed, in the order they were sent. What the stack shows (its layers, its colour, whether
// its landed load is full or failed) stays what has landed.
class LorryBrickStack : public engine::Component {
public:
    // Books the brick's place on top of everything landed or already on its way. Sending a brick twice keeps
    // its first place.
    void Reserve(Brick& brick);
    // Records a brick that has landed at its pose: it becomes a child of the stack, in the layer of its height.
    void Add(Brick& brick);
    // Takes a landed brick off the load again (an undo), while no brick is on its way here: the load is as it
    // was before the brick landed. The brick is left where it is, still a child of the stack. False when the
    // brick is not on the load or bricks are on their way.
    bool TakeBack(const Brick& brick);
    // The pose, in the stack's frame, at which the brick is to lie: its reserved place once it is on its way,
    // else the next place after every brick landed or on its way. Changes nothing.
    glm::mat4 GetLocalPosition(const Brick& brick) const;
    // Full once the bricks on their way have landed.
    bool IsFull() const;
    // Full with the bricks that have landed.
    bool IsLoadedFull() const;

    bool AcceptsBrick(const Brick& brick) const;
    bool HasBricksOfColor(const glm::vec4& color) const;
    // Every landed layer is mixed (also true with no layers at all).
    bool IsFailed() const;
    // The colour of the first brick that landed in layer 0; (0, 0, 0, 0) before.
    const glm::vec4& StackColor() const { return landed.Color(); }

    const engine::PooledVector<LorryBrickLayer>& Layers() const { return layers; }
    // The bricks on their way, in the order they were sent.
    std::vector<engine::Ref<Brick>> Incoming() const;
    std::size_t IncomingCount() const { return incoming.size(); }

    // The rules every layout shares, on a load of plain numbers: a load takes a brick unless it is full, when
    // it is empty, and otherwise only in its own colour; a brick at this height in the stack's frame lies in
    // this layer.
    static bool Accepts(const LorryLoad& load, bool full, const glm::vec4& color);
    static std::size_t LayerAt(float localHeight);

protected:
    void OnCreate() override;
    // The layout's own rules, asked of the landed load or of the load to come.
    virtual glm::mat4 PoseOn(const LorryLoad& load, const glm::vec3& size) const = 0;
    virtual bool IsFullWith(const LorryLoad& load) const = 0;

    static glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation);

    static constexpr int layerSize = 6;
    // The lists a lorry makes room in when it is built are on the engine's object pool, as its objects are.
    engine::PooledVector<LorryBrickLayer> layers;
    // What a full load needs at most: every layout is full at three bricks, bricks are a unit long or more.
    static constexpr std::size_t kRoomBricks = 3;
    static constexpr std::size_t kRoomLayers = 3;

private:
    struct Reservation {
        engine::Ref<Brick> brick;
        glm::mat4 pose;
    };
    const Reservation* ReservationOf(const Brick& brick) const;

    LorryLoad landed;
    // The landed load with every brick on its way put into its reserved layer.
    LorryLoad planned;
    engine::PooledVector<Reservation> incoming;
    // Empty layers with room made, handed out as the load grows.
    engine::PooledVector<LorryBrickLayer> spareLayers;
};
