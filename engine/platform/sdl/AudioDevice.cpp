#include "engine/platform/sdl/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// About 11 ms a callback: short enough that a tap is heard with its frame, long enough not to starve.
constexpr Uint16 kCallbackFrames = 512;

}  // namespace

AudioDevice::AudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = audio::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kCallbackFrames;
    want.callback = &AudioDevice::Callback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to the hardware's, so the mixer always renders one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Info(std::string("no sound output: ") + SDL_GetError());
        return;
    }
    Audio::SetDeviceOpen(true);
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        // Returns once the callback has finished: nothing renders the mixer after this.
        SDL_CloseAudioDevice(device_);
        Audio::SetDeviceOpen(false);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void*, std::uint8_t* stream, int bytes) {
    Audio::mixer().Render(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(sizeof(std::int16_t)));
}

}  // namespace engine::sdl
