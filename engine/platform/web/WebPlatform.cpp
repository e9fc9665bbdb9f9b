/*
 * Connects the engine's Platform interface to the browser classes, creating the page and audio
 * objects at first use and keeping them from then on.
 */
#include "engine/platform/web/WebPlatform.h"

#include <utility>

#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebPage.h"

namespace engine::web {

WebPlatform::WebPlatform(WebCanvas& canvas, std::string storageKeyPrefix)
    : canvas_(canvas), storageKeyPrefix_(std::move(storageKeyPrefix)) {}
WebPlatform::~WebPlatform() = default;

double WebPlatform::Now() const { return WebPage::Now(); }

bool WebPlatform::PumpEvents() {
    if (!page_) page_ = std::make_unique<WebPage>();
    canvas_.UpdateScreen();
    return true;
}

bool WebPlatform::OpenAudioOut() {
    if (!audio_) audio_ = std::make_unique<WebAudio>();
    return true;
}

void WebPlatform::OpenStorage() {
    // Restore goes first: it sets the key prefix that the observer's Keep needs, and fills the
    // file system before saves are watched.
    BrowserStorage::Restore(storageKeyPrefix_);
    BrowserStorage::KeepSaveFiles();
}

}  // namespace engine::web
