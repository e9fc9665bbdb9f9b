#pragma once
#include <cstdint>
#include <string>

#include "base/Events/IEvent.h"

namespace Torvin::Events {

// A request to switch the live camera to the one of that name.
struct CameraTransitionEvent : IEvent {
    enum class Transition : std::int32_t { Blend = 0, Cut = 1 };

    CameraTransitionEvent() = default;
    CameraTransitionEvent(std::string camera, Transition transition)
        : camera(std::move(camera)), transition(transition) {}

    std::string camera;
    Transition transition = Transition::Blend;
};

}  // namespace Torvin::Events
