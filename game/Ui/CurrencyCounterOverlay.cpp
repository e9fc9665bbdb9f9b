#include "game/Ui/CurrencyCounterOverlay.h"

#include "base/Ui/UiManager.h"

void CurrencyCounterOverlay::SetCount(int value) { counter->SetValue(value); }

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, int coinCount, int endTotalAmount,
                                         engine::Ref<engine::Camera> cam) {
    counter->RewardCoins(GetWorldPositionOnCanvas(worldPosition, cam), coinCount, endTotalAmount);
}

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, int coinCount,
                                         engine::Ref<engine::Camera> cam) {
    counter->RewardCoins(GetWorldPositionOnCanvas(worldPosition, cam), coinCount);
}

glm::vec3 CurrencyCounterOverlay::GetWorldPositionOnCanvas(const glm::vec3& position,
                                                           engine::Ref<engine::Camera> cam) const {
    if (!cam) cam = engine::Ref<engine::Camera>(engine::Camera::main());
    const glm::vec3 screen = cam->WorldToScreenPoint(position);
    const auto ui = Torvin::Base::UiManager::Instance();
    const engine::Ray ray = ui->Camera()->ScreenPointToRay(glm::vec2(screen));
    return ray.GetPoint(ui->Canvas()->planeDistance());
}
