/*
 * Subscribes to the input's finger-down event on enable and removes the same object-and-method
 * pair on disable.
 */
#include "engine/select/FingerDownRelay.h"

#include "engine/input/Input.h"

namespace engine {

void FingerDownRelay::OnEnable() { Input::onFingerDown().AddListener({this, &FingerDownRelay::Relay}); }

void FingerDownRelay::OnDisable() { Input::onFingerDown().RemoveListener({this, &FingerDownRelay::Relay}); }

}  // namespace engine
