#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine::web {

// The page around the game:
//   the page hidden (another tab, the phone's home screen, `pagehide` when it is left) or the window blurred
//   -> Application::NotifyPause(true) (the game writes its save then); shown and focused again -> false
//   (Application::isPaused() is what the loop reads: the page keeps no "paused" of its own);
//   Application::Vibrate through the browser's vibration call, where the browser has one;
//   Application::AskForText through the page's text box (Module.askForText), where the page has one;
//   the frame loop on the browser's animation frames, at the display's rate.
class WebPage {
public:
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Called by the page's event handlers.
    void SetHidden(bool hidden);
    void SetBlurred(bool blurred);

    // Runs `frame` on every animation frame from now on; returns at once (the browser drives the loop).
    static void RunLoop(std::function<void()> frame);

    // Seconds on the page's steady clock.
    static double Now();
    // The bytes of the game's memory (the wasm heap). It grows and never shrinks: also its peak.
    static std::size_t HeapBytes();

    // Tells the page's script: calls Module.onGameEvent(name, detail) when the page set one.
    static void Tell(const std::string& name, const std::string& detail = {});

private:
    void Update();
    bool OutOfSight() const { return hidden_ || blurred_; }

    bool hidden_ = false;
    bool blurred_ = false;
    bool notified_ = false;
};

}  // namespace engine::web
