/*
 * Hands a finger's screen position to the selector; while input is off the touch is dropped, not
 * kept for later.
 */
#include "game/GameInputHandler.h"

void GameInputHandler::OnFingerDown(const engine::Finger& finger) {
    if (!inputActive) return;
    selectByFinger->SelectAt(finger.screenPosition);
}
