/*
 * Places coin rewards on the UI canvas. A world point is projected through the world camera to the
 * screen and from there through the UI camera to the canvas; the counter's burst and the optional
 * "+N" label both start at that point. The label is driven by `rewardAge_`, which ShowReward sets
 * to zero and OnFrame advances until the rise is over.
 */
#include "game/Ui/CurrencyCounterOverlay.h"

#include <algorithm>
#include <string>

#include "base/Ui/UiManager.h"
#include "engine/core/Time.h"

void CurrencyCounterOverlay::SetCount(int value) { counter->SetValue(value); }

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, int coinCount, int endTotalAmount,
                                         engine::Ref<engine::Camera> cam) {
    const glm::vec3 onCanvas = GetWorldPositionOnCanvas(worldPosition, cam);
    counter->RewardCoins(onCanvas, coinCount, endTotalAmount);
    ShowReward(onCanvas, coinCount);
}

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, int coinCount,
                                         engine::Ref<engine::Camera> cam) {
    const glm::vec3 onCanvas = GetWorldPositionOnCanvas(worldPosition, cam);
    counter->RewardCoins(onCanvas, coinCount);
    ShowReward(onCanvas, coinCount);
}

namespace {

constexpr double kRewardRise = 1.0;  // seconds the label takes to rise and fade

}  // namespace

engine::SceneObject& CurrencyCounterOverlay::RewardMover() const {
    // The label moves with the plate it sits on, if it sits on one of its own.
    engine::Transform* parent = rewardLabel->transform().parent();
    // When the label's parent is the overlay itself, only the label is moved, because moving or
    // hiding the parent would take the whole overlay along.
    return parent && &parent->sceneObject() != &sceneObject() ? parent->sceneObject() : rewardLabel->sceneObject();
}

void CurrencyCounterOverlay::ShowReward(const glm::vec3& onCanvas, int coins) {
    if (!rewardLabel) return;
    rewardLabel->SetText("+" + std::to_string(coins));
    RewardMover().SetActive(true);
    rewardStart_ = onCanvas;
    rewardAge_ = 0.0;
    // Run at once so that the label is already in place when it appears, not where the previous
    // reward left it.
    OnFrame();
}

void CurrencyCounterOverlay::OnFrame() {
    if (!rewardLabel || rewardAge_ < 0.0) return;
    const double x = std::min(1.0, rewardAge_ / kRewardRise);
    // Up by a fifth of the canvas height in world units of the canvas, easing out, fading in its last third.
    const auto ui = Torvin::Base::UiManager::Instance();
    // Converts canvas units to world units; without a UI manager or canvas, one unit counts as one
    // world unit.
    const float unit = ui && ui->Canvas() ? ui->Canvas()->transform().lossyScale().y : 1.0f;
    // Halfway through, x is 0.5 and the ease gives 0.75, so the rise is 165 units; the fixed 80
    // below lifts the label to 245 above the start.
    const float rise = static_cast<float>(1.0 - (1.0 - x) * (1.0 - x)) * 220.0f * unit;
    engine::SceneObject& mover = RewardMover();
    mover.transform().SetPosition(rewardStart_ + glm::vec3(0.0f, rise + 80.0f * unit, 0.0f));
    rewardAge_ += engine::Time::deltaTime();
    if (x >= 1.0) {
        // Hiding the mover and making the age negative keeps later frames idle until the next
        // reward.
        mover.SetActive(false);
        rewardAge_ = -1.0;
    }
}

glm::vec3 CurrencyCounterOverlay::GetWorldPositionOnCanvas(const glm::vec3& position,
                                                           engine::Ref<engine::Camera> cam) const {
    if (!cam) cam = engine::Ref<engine::Camera>(engine::Camera::main());
    const glm::vec3 screen = cam->WorldToScreenPoint(position);
    const auto ui = Torvin::Base::UiManager::Instance();
    // Only the screen x and y are kept; the depth seen by the world camera means nothing to the UI
    // camera, so the canvas's plane distance takes its place.
    const engine::Ray ray = ui->Camera()->ScreenPointToRay(glm::vec2(screen));
    return ray.GetPoint(ui->Canvas()->planeDistance());
}
