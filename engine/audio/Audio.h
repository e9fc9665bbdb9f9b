#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"

namespace engine {

// The game's sound, process-wide: the sounds it knows, the mixer they play on, the settings switch and
// volumes, and a record of what was started (for scripts and tests, which cannot listen).
//
// The mix goes to one place: the platform's device when one is open (its callback renders the mixer), or a
// WAV file rendered on the game thread in step with game time. With neither, sounds are still recorded as
// started but nothing is mixed.
class Audio {
public:
    using SoundId = int;
    static constexpr SoundId kNoSound = -1;

    // Keeps the sound for the rest of the process; a name already known keeps its first sound and id.
    static SoundId Register(const std::string& name, std::vector<float> samples);
    static SoundId Find(std::string_view name);
    static const audio::Sound* Get(SoundId id);
    // Starts a sound in a volume group. Recorded as started even when sound is off.
    static void Play(SoundId id, int group = 0, float gain = 1.0f, float pitch = 1.0f);

    // The player's switch: off, nothing is heard.
    static void SetEnabled(bool on);
    static bool enabled();
    static void SetGroupVolume(int group, float volume);
    static float groupVolume(int group);

    // The sounds started since the last ClearStarted, oldest first (the newest few thousand).
    static const std::vector<SoundId>& Started();
    static void ClearStarted();

    // The mixer the output renders; the platform's device calls Render from its callback.
    static audio::Mixer& mixer();
    // The platform says whether a device is rendering the mixer.
    static void SetDeviceOpen(bool open);

    // From now on the mix is rendered into a 16-bit WAV at the mixer's rate, one sample per 1/48000 s of game
    // time, rendered each frame, so a run at a fixed frame time writes the same file every time.
    // Not together with an open device.
    static bool StartRecording(const std::filesystem::path& path, std::string& error);
    // Writes the file's sizes and closes it; false when writing failed.
    static bool StopRecording();
    static bool recording();
    // Renders the recording up to the runtime's present time (the frame loop does this itself).
    static void AdvanceRecording();
};

}  // namespace engine
