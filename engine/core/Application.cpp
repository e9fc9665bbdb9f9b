/*
 * Holds the application-wide settings and pause flag in one state object and passes pause and quit
 * notices on to the runtime. A process reset restores the defaults but keeps the vibrator
 * callback.
 */
#include "engine/core/Application.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool paused = false;
    int vibrations = 0;
    bool vibrationOn = true;
    std::function<void()> vibrator;
};

AppState& State() {
    static AppState* st = [] {
        // Never freed, because the reset callback holds on to this raw pointer.
        auto* s = new AppState;
        ProcessState::OnReset([s] {
            // Taken out first, since assigning a fresh AppState would replace it with an empty
            // function.
            auto vibrator = std::move(s->vibrator);
            *s = AppState{};
            s->vibrator = std::move(vibrator);  // the platform's, not a test's state
        });
        return s;
    }();
    return *st;
}

}  // namespace

void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::NotifyPause(bool paused) {
    // Set before the notice goes out, so a component that asks isPaused from its OnPause gets the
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

}  // namespace engine
