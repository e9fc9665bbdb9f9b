#pragma once
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine::web {

class WebAudio;
class WebCanvas;
class WebPage;

// The browser: the canvas's drawing buffer as the surface, input through the canvas's own handlers (they feed
// engine::Input as events come), the page's visibility and focus as pause notices, Web Audio, and the save files
// kept in the page's storage. The browser calls the loop from its animation frames, so the loop never sleeps
// here, and it shows whatever a frame drew once the frame returns.
class WebPlatform final : public Platform {
public:
    // `storageKeyPrefix` names this game's items among everything the page's origin keeps.
    WebPlatform(WebCanvas& canvas, std::string storageKeyPrefix);
    ~WebPlatform() override;

    double Now() const override;
    void WaitForEvents(double) override {}
    // Keeps the drawing buffer at the canvas's laid-out size; the page's notices start with the first call,
    // once the game is there to hear them.
    bool PumpEvents() override;
    void Present() override {}
    bool OpenAudioOut() override;
    void OpenStorage() override;

private:
    WebCanvas& canvas_;
    std::string storageKeyPrefix_;
    std::unique_ptr<WebPage> page_;
    std::unique_ptr<WebAudio> audio_;
};

}  // namespace engine::web
