/*
 * Looks for a usable haptic device at construction and registers a short vibration with
 * Application. The first device that can rumble or takes a sine effect is kept, and others that
 * were opened are closed again.
 */
#include "engine/platform/sdl/Haptics.h"

#include <SDL.h>

#include "engine/core/Application.h"

namespace engine::sdl {
namespace {

constexpr Uint32 kPulseMs = 60;

}  // namespace

Haptics::Haptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            rumble_ = true;
        } else if (SDL_HapticQuery(h) & SDL_HAPTIC_SINE) {
            SDL_HapticEffect effect{};
            effect.type = SDL_HAPTIC_SINE;
            effect.periodic.period = 20;
            effect.periodic.magnitude = 24000;
            effect.periodic.length = kPulseMs;
            // The effect is uploaded once here, so Vibrate only has to start it. A negative id
            // means the device refused it.
            effect_ = SDL_HapticNewEffect(h, &effect);
            if (effect_ >= 0) device_ = h;
            else SDL_HapticClose(h);
        } else {
            SDL_HapticClose(h);
        }
    }
    // The callback holds this object's address, so the destructor removes it before closing the
    // device.
    if (device_) Application::SetVibrator([this] { Vibrate(); });
}

Haptics::~Haptics() {
    if (device_) {
        Application::SetVibrator(nullptr);
        SDL_HapticClose(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Vibrate() {
    if (!device_) return;
    if (rumble_) SDL_HapticRumblePlay(device_, 0.6f, kPulseMs);
    else SDL_HapticRunEffect(device_, effect_, 1);
}

}  // namespace engine::sdl
