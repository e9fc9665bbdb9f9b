#include "game/Lorry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/Brick.h"
#include "game/GameFeedback.h"
#include "game/LorryBrickStackAcross.h"
#include "game/LorryBrickStackFillPlus.h"
#include "game/LorryBrickStackThree.h"
#include "game/Main.h"
#include "game/Variables.h"

void Lorry::OnFirstFrame() {
    // There is no default case: a new stack rule needs its own line here, or brickStack stays
    // unset.
    switch (Main::Instance()->Variables()->lorry.stackRule) {
        case LorryVars::StackRule::Three: brickStack = &brickStackGO->AddComponent<LorryBrickStackThree>(); break;
        case LorryVars::StackRule::Across: brickStack = &brickStackGO->AddComponent<LorryBrickStackAcross>(); break;
        case LorryVars::StackRule::FillPlus: brickStack = &brickStackGO->AddComponent<LorryBrickStackFillPlus>(); break;
    }
}

void Lorry::BrickSent(Brick& brick) { brickStack->Reserve(brick); }

void Lorry::AddBrick(Brick& brick) { brickStack->Add(brick); }

void Lorry::BrickPlaced(Brick& brick) {
    SetColor(brick.Color());
    animator->SetTrigger("Drop");
}

void Lorry::Hurray() {
    confettiFx->Play();
    GameFeedback::Play(Sfx::Full);
}

bool Lorry::TakeBack(const Brick& brick, const glm::vec4& bodyColour) {
    if (!brickStack || !brickStack->TakeBack(brick)) return false;
    SetColor(bodyColour);
    if (animator) animator->TakeBackTrigger("Drop");
    return true;
}

glm::vec4 Lorry::BodyColor() const { return lorry->material().color(); }

glm::mat4 Lorry::GetWorldMatrixForBrick(const Brick& brick) const {
    // Asked before or after BrickSent, this gives the same place as long as no other brick is sent
    // in between.
    const glm::mat4 local = brickStack->GetLocalPosition(brick);
    const engine::Transform& frame = brickStackGO->transform();
    const glm::vec3 position = frame.TransformPoint(glm::vec3(local[3]));
    // The stack's world turn first, then the layout's turn about the world axes.
    const glm::quat rotation = glm::quat_cast(glm::mat3(local)) * frame.rotation();
    // Built from a position and a turn alone, so the matrix itself carries no scale.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

bool Lorry::AcceptsBrick(const Brick& brick) const { return brickStack->AcceptsBrick(brick); }
bool Lorry::HasBricksOfColor(const glm::vec4& color) const { return brickStack->HasBricksOfColor(color); }
bool Lorry::IsFull() const { return brickStack->IsFull(); }
bool Lorry::IsLoadedFull() const { return brickStack->IsLoadedFull(); }
bool Lorry::IsFailed() const { return brickStack->IsFailed(); }

void Lorry::SetColor(const glm::vec4& color) {
    // The renderer's own copy, so other lorries of the same template keep their colours.
    lorry->material().SetColor(color);
}
