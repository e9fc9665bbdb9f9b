#pragma once

namespace engine {

// What a platform supplies to run the game. Each backend implements it once (engine/platform/sdl for the
// desktop, engine/platform/web for the browser), and FrameLoop drives the engine through it the same way on
// both. Everything else in the engine runs without a platform (headless, as the tests and `sim` run it).
//
//   the loop      a steady clock and a sleep that the next input or window event cuts short;
//   input         pointer, touches and keys handed to engine::Input, in the engine's screen pixels;
//   a surface     engine::Screen kept at its drawable size, a frame shown once drawn, a redraw asked for
//                 (Redraw::Ask) when it loses its pixels (exposed, made anew);
//   audio out     a device playing engine::Audio's mix;
//   storage       save files that outlive the run;
//   pause notices the game leaving or regaining the player's eye (minimised, hidden, out of focus) told
//                 through Application::NotifyPause, and closing through Application::NotifyQuit.
//                 Application::isPaused() is the one record of "paused": the loop, the game and the commands
//                 all read it, and no backend keeps its own.
class Platform {
public:
    virtual ~Platform() = default;

    // Seconds on a steady clock.
    virtual double Now() const = 0;
    // Sleeps until an input or window event arrives or `seconds` have passed. A platform that calls the loop
    // itself (the browser's animation frames) returns at once.
    virtual void WaitForEvents(double seconds) = 0;

    // Hands every pending event to the engine (input, surface size, pause and quit notices). False once the
    // game has been closed.
    virtual bool PumpEvents() = 0;
    // Shows the frame just drawn. Called only after a frame that drew.
    virtual void Present() = 0;

    // Starts playing the mix; false when there is no device (the game plays on, silent).
    virtual bool OpenAudioOut() = 0;
    // Makes the save files outlive the run: before anything opens a save file.
    virtual void OpenStorage() = 0;
};

}  // namespace engine
