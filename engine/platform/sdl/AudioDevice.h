#pragma once
#include <cstdint>

namespace engine::sdl {

// The default sound output through SDL, 48 kHz mono 16-bit (SDL converts for the hardware), its callback
// rendering the engine's mixer. Without an output the game is silent: opening never fails loudly.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* user, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine::sdl
