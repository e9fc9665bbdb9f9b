#pragma once
#include <functional>

namespace engine {

// The application as the game sees it: frame-rate wish, pause and quit notices, vibration.
class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();  // -1 until set: the platform's default

    // The platform reports these; every component of an active object hears OnPause / OnQuit.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static bool isPaused();

    // Makes the device vibrate once; a platform without a vibrator does nothing, nor does any while the
    // player has vibration switched off.
    static void Vibrate();
    // Vibrations asked for while switched on, whether or not a vibrator took them.
    static int vibrationCount();
    static void SetVibrationEnabled(bool on);
    static bool vibrationEnabled();
    static void SetVibrator(std::function<void()> vibrator);
};

}  // namespace engine
