#pragma once
#include <memory>

#include "base/Values/PositionAndRotationValue.h"
#include "engine/core/Component.h"

namespace Torvin::Base {

// Puts its scene object at the pose a shared value holds: after each frame, at each physics step, or each time
// the value is set.
class PositionAndRotationUpdaterBase : public engine::Component {
    ENGINE_CLASS(PositionAndRotationUpdaterBase)

public:
    enum class UpdateType { AfterFrameUpdate = 0, PhysicsStepUpdate = 1, EventUpdate = 2 };

    // Editor fields.
    UpdateType update = UpdateType::AfterFrameUpdate;
    std::shared_ptr<PositionAndRotationValue> positionAndRotation;

protected:
    virtual void OnChange(PositionAndRotation posAndRot);

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void Changed(PositionAndRotation posAndRot) { OnChange(posAndRot); }
};

}  // namespace Torvin::Base
