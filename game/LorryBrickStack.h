#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/LorryBrickLayer.h"

class Brick;

// A lorry's load: where the next brick goes on the bed, and what the level asks of it. The stack's frame has
// x along the bed (rows grow towards -x), y up and z across; layer i lies at y = 0.5 i.
class LorryBrickStack : public engine::Component {
public:
    // Records a brick that has landed at its pose: it becomes a child of the stack, in the layer of its height.
    void Add(Brick& brick);
    // The pose, in the stack's frame, at which the brick is to lie; counts only bricks already added.
    virtual glm::mat4 GetLocalPosition(const Brick& brick) const = 0;
    virtual bool IsFull() const = 0;

    bool AcceptsBrick(const Brick& brick) const;
    bool HasBricksOfColor(const glm::vec4& color) const;
    // Every layer is mixed (also true with no layers at all).
    bool IsFailed() const;
    const glm::vec4& StackColor() const { return stackColor; }

    const std::vector<LorryBrickLayer>& Layers() const { return layers; }

protected:
    void OnCreate() override { layers.clear(); }
    int Count() const;
    static glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation);

    const int layerSize = 6;
    std::vector<LorryBrickLayer> layers;

private:
    glm::vec4 stackColor{0.0f};
};
