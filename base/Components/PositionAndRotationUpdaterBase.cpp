/*
 * Moves the shared pose to the transform along one of three paths, picked by `update`; all end in
 * OnChange, which a subclass can override. `update` and the value must stay the same from OnCreate
 * to OnDestroy, or the listener is not removed where it was added.
 */
#include "base/Components/PositionAndRotationUpdaterBase.h"

#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void PositionAndRotationUpdaterBase::OnChange(PositionAndRotation posAndRot) {
    transform().SetPositionAndRotation(posAndRot.position, posAndRot.rotation);
}

void PositionAndRotationUpdaterBase::OnCreate() {
    if (update == UpdateType::EventUpdate && positionAndRotation) {
        positionAndRotation->AddListener({this, &PositionAndRotationUpdaterBase::Changed});
    }
}

void PositionAndRotationUpdaterBase::OnAfterFrame() {
    // This mode needs the value to be set, as it is read without a test.
    if (update == UpdateType::AfterFrameUpdate) OnChange(positionAndRotation->Value());
}

void PositionAndRotationUpdaterBase::OnPhysicsStep() {
    if (update == UpdateType::PhysicsStepUpdate) OnChange(positionAndRotation->Value());
}

void PositionAndRotationUpdaterBase::OnDestroy() {
    if (update == UpdateType::EventUpdate && positionAndRotation) {
        positionAndRotation->RemoveListener({this, &PositionAndRotationUpdaterBase::Changed});
    }
}

}  // namespace Torvin::Base
