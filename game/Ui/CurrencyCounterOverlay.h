#pragma once
#include <glm/glm.hpp>

#include "base/Ui/BasePanel.h"
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Ui/CurrencyCounter.h"

// The overlay that holds the coin counter. It turns a point of the world into the point of the UI canvas
// in front of it, where a coin burst for a reward at that point starts.
class CurrencyCounterOverlay : public Torvin::Base::BasePanel {
    ENGINE_CLASS(CurrencyCounterOverlay)

public:
    // Editor fields.
    engine::Ref<CurrencyCounter> counter;
    engine::Ref<engine::Text> rewardLabel;  // optional: "+5" rising over the place that paid

    void SetCount(int value);
    // A coin burst from where `cam` (the main camera when none) sees `worldPosition`, ending on the total.
    void RewardCoins(const glm::vec3& worldPosition, int coinCount, int endTotalAmount,
                     engine::Ref<engine::Camera> cam = {});
    void RewardCoins(const glm::vec3& worldPosition, int coinCount, engine::Ref<engine::Camera> cam = {});

    // The point on the UI camera's ray through the screen point where `cam` (the main camera when none is
    // given) sees `position`, at the canvas's plane distance.
    glm::vec3 GetWorldPositionOnCanvas(const glm::vec3& position, engine::Ref<engine::Camera> cam = {}) const;

protected:
    void OnFrame() override;

private:
    void ShowReward(const glm::vec3& onCanvas, int coins);
    engine::SceneObject& RewardMover() const;

    glm::vec3 rewardStart_{0.0f};
    double rewardAge_ = -1.0;  // seconds since the last reward label rose; below 0 when none shows
};
