/*
 * Answers the engine's platform calls by forwarding them to a window and a pump it only refers to,
 * so both must outlive it.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/platform/sdl/AudioDevice.h"
#include "engine/platform/sdl/InputPump.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {

SdlPlatform::SdlPlatform(SdlWindow& window, InputPump& pump) : window_(window), pump_(pump) {}
SdlPlatform::~SdlPlatform() = default;

double SdlPlatform::Now() const { return SdlWindow::Now(); }
void SdlPlatform::WaitForEvents(double seconds) { SdlWindow::WaitForEvent(seconds); }
bool SdlPlatform::PumpEvents() { return pump_.Pump(); }
void SdlPlatform::Present() { window_.Swap(); }

bool SdlPlatform::OpenAudioOut() {
    // Made on the first request and kept even if it failed to open, so later calls don't retry.
    if (!audio_) audio_ = std::make_unique<AudioDevice>();
    return audio_->isOpen();
}

}  // namespace engine::sdl
