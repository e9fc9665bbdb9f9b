/*
 * Shows and hides a panel by switching its whole scene object.
 */
#include "base/Ui/BasePanel.h"

#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void BasePanel::Show() { sceneObject().SetActive(true); }

void BasePanel::Hide() { sceneObject().SetActive(false); }

}  // namespace Torvin::Base
