/*
 * Holds the frame-rate wish, pause flag, vibration state and two callbacks in one process-wide
 * record, and passes pause and quit notices on to the runtime. Vibrate and AskForText reach the
 * device only through the callbacks set by SetVibrator and SetTextAsker. The frame-rate wish is
 * merely stored here for others to read.
 */
#include "engine/core/Application.h"

#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool paused = false;
    int vibrations = 0;
    bool vibrationOn = true;
    std::function<void()> vibrator;
    std::function<void(const std::string&, Application::TextAnswer)> textAsker;
};

AppState& State() {
    static ProcessWide<AppState> st([](AppState& s) {
        // Both callbacks are moved out first, since assigning a fresh AppState would otherwise
        // drop them.
        auto vibrator = std::move(s.vibrator);
        auto textAsker = std::move(s.textAsker);
        s = AppState{};
        // The platform's, not a test's state.
        s.vibrator = std::move(vibrator);
        s.textAsker = std::move(textAsker);
    });
    return *st;
}

}  // namespace

void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::NotifyPause(bool paused) {
    // Stored before the notice goes out, so an OnPause hook that asks isPaused() already gets the
    // new value.
    State().paused = paused;
    Runtime::Get().SendPause(paused);
}

void Application::NotifyQuit() { Runtime::Get().SendQuit(); }
bool Application::isPaused() { return State().paused; }

void Application::Vibrate() {
    if (!State().vibrationOn) return;
    ++State().vibrations;
    if (State().vibrator) State().vibrator();
}

int Application::vibrationCount() { return State().vibrations; }
void Application::SetVibrationEnabled(bool on) { State().vibrationOn = on; }
bool Application::vibrationEnabled() { return State().vibrationOn; }
void Application::SetVibrator(std::function<void()> vibrator) { State().vibrator = std::move(vibrator); }

bool Application::AskForText(const std::string& prompt, TextAnswer answer) {
    if (!State().textAsker) return false;
    // Returning true means only that the asker was called; the text itself comes through `answer`.
    State().textAsker(prompt, std::move(answer));
    return true;
}

void Application::SetTextAsker(std::function<void(const std::string& prompt, TextAnswer answer)> asker) {
    State().textAsker = std::move(asker);
}

}  // namespace engine
