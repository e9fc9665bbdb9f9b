#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The application as the game sees it: frame-rate wish, pause and quit notices, vibration, a text box.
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

    // Asks the player for a line of text in a box of the platform's own (the browser page's); `answer` gets
    // the text, or nothing when the player cancels. False, asking nothing, where the platform has no such box.
    using TextAnswer = std::function<void(std::optional<std::string>)>;
    static bool AskForText(const std::string& prompt, TextAnswer answer);
    static void SetTextAsker(std::function<void(const std::string& prompt, TextAnswer answer)> asker);
};

}  // namespace engine
