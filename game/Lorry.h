#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/LorryBrickStack.h"

class Brick;

// A lorry in a lane: it owns one brick stack, tells the level where a brick lands, takes on the colour of its
// load, bounces for each brick and cheers when complete.
class Lorry : public engine::Component {
    ENGINE_CLASS(Lorry)

public:
    // Editor fields.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::MeshRenderer> bed;
    engine::Ref<engine::MeshRenderer> lorry;  // the body; its first material takes the colour of the load
    engine::Ref<engine::SceneObject> brickStackGO;
    engine::Ref<engine::ParticleSystem> confettiFx;

    // The brick is on its way here: its place on the bed is booked now, and the lorry's answers count it.
    void BrickSent(Brick& brick);
    void AddBrick(Brick& brick);
    void BrickPlaced(Brick& brick);
    void Hurray();
    // Takes the brick that landed last back off the load (an undo): the load is as before it landed, the body
    // has `bodyColour` again and the drop it played is taken back. False when it cannot (see the stack's).
    bool TakeBack(const Brick& brick, const glm::vec4& bodyColour);
    // The colour the body shows now.
    glm::vec4 BodyColor() const;
    // The world pose, unit scale, at which the brick must land.
    glm::mat4 GetWorldMatrixForBrick(const Brick& brick) const;
    bool AcceptsBrick(const Brick& brick) const;
    bool HasBricksOfColor(const glm::vec4& color) const;
    // Full once the bricks on their way have landed; a lorry that will be full takes no more.
    bool IsFull() const;
    // Full with the bricks that have landed: the landing that makes this true sends the lorry off.
    bool IsLoadedFull() const;
    bool IsFailed() const;

    // The stack, absent before the lorry's first frame.
    engine::Ref<LorryBrickStack> BrickStack() const { return brickStack; }

protected:
    void OnFirstFrame() override;

private:
    void SetColor(const glm::vec4& color);

    engine::Ref<LorryBrickStack> brickStack;
};
