#pragma once

struct _SDL_Haptic;

namespace engine::sdl {

// Device vibration through SDL's haptics: the first device with a rumble (or a sine effect) serves
// Application::Vibrate; without one, vibrating does nothing.
class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool available() const { return device_ != nullptr; }
    void Vibrate();

private:
    _SDL_Haptic* device_ = nullptr;
    bool rumble_ = false;
    int effect_ = -1;
};

}  // namespace engine::sdl
