#pragma once
#include <memory>

#include "engine/platform/Platform.h"

namespace engine::sdl {

class AudioDevice;
class InputPump;
class SdlWindow;

// The desktop: the window's events through the input pump, its swap, SDL's audio device; save files are
// plain files on the disk, which outlive the run by themselves.
class SdlPlatform final : public Platform {
public:
    SdlPlatform(SdlWindow& window, InputPump& pump);
    ~SdlPlatform() override;

    double Now() const override;
    void WaitForEvents(double seconds) override;
    bool PumpEvents() override;
    void Present() override;
    bool OpenAudioOut() override;
    void OpenStorage() override {}

private:
    SdlWindow& window_;
    InputPump& pump_;
    std::unique_ptr<AudioDevice> audio_;
};

}  // namespace engine::sdl
