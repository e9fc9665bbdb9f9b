/*
 * Holds one process-wide sound state behind static calls. Play looks an id up in an append-only
 * list, logs the start, then hands the sound to the mixer if something is there to render it. With
 * a device open, the device's callback pulls the mix; while recording, AdvanceRecording pulls it
 * on the game thread and writes it to the WAV. Recording ties game time to the mixer's sample
 * clock through a pair of start values, so both starts and rendering are placed by game time.
 */
#include "engine/audio/Audio.h"

#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "engine/audio/WavWriter.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr std::size_t kStartedKept = 4096;

class RecordingClock : public FrameSystem {
public:
    void Render() override { Audio::AdvanceRecording(); }
};

struct AudioState {
    // Sounds are never freed: a voice on the device's thread may be playing any of them.
    std::deque<std::unique_ptr<audio::Sound>> sounds;
    audio::Mixer mixer;
    bool enabled = true;
    bool deviceOpen = false;
    std::vector<Audio::SoundId> started;
    audio::WavWriter wav;
    // Game time and mixer clock read at the same moment; a later time maps to a sample through
    // both, so they must be set together.
    double recordStartTime = 0.0;
    std::int64_t recordStartClock = 0;
    bool clockAdded = false;
    RecordingClock clock;
    std::array<std::int16_t, 1024> chunk{};
};

AudioState& State() {
    static ProcessWide<AudioState> st([](AudioState& s) { s.started.reserve(kStartedKept); },
                                      [](AudioState& s) {
                                          // Goes first: it still renders the recording's tail,
                                          // which should be mixed with the mute and volumes in
                                          // force until now.
                                          Audio::StopRecording();
                                          s.enabled = true;
                                          s.mixer.SetMuted(false);
                                          for (int g = 0; g < audio::kGroups; ++g) s.mixer.SetGroupVolume(g, 1.0f);
                                          if (s.deviceOpen) s.mixer.StopAll();
                                          s.started.clear();
                                      });
    return *st;
}

}  // namespace

Audio::SoundId Audio::Register(const std::string& name, std::vector<float> samples) {
    if (const SoundId known = Find(name); known != kNoSound) return known;
    auto& sounds = State().sounds;
    sounds.push_back(std::make_unique<audio::Sound>(audio::Sound{name, std::move(samples)}));
    return static_cast<SoundId>(sounds.size() - 1);
}

Audio::SoundId Audio::Find(std::string_view name) {
    const auto& sounds = State().sounds;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i]->name == name) return static_cast<SoundId>(i);
    }
    return kNoSound;
}

const audio::Sound* Audio::Get(SoundId id) {
    const auto& sounds = State().sounds;
    // Also turns away kNoSound, so a failed Find can go straight into Play, which then does
    // nothing.
    if (id < 0 || static_cast<std::size_t>(id) >= sounds.size()) return nullptr;
    return sounds[static_cast<std::size_t>(id)].get();
}

void Audio::Play(SoundId id, int group, float gain, float pitch) {
    AudioState& s = State();
    const audio::Sound* sound = Get(id);
    if (!sound) return;
    // Dropping half at once (4096 down to 2048) moves the remaining ids once per 2048 starts
    // instead of on every one.
    if (s.started.size() == kStartedKept) s.started.erase(s.started.begin(), s.started.begin() + kStartedKept / 2);
    s.started.push_back(id);
    if (!s.enabled) return;
    if (s.wav.isOpen()) {
        // The mixer's clock stands at the last rendered frame, so the start gets its own sample:
        // 0.5 s into the recording is 24000 samples after the start clock.
        const double since = Runtime::Get().time() - s.recordStartTime;
        s.mixer.Play(*sound, group, gain, pitch, s.recordStartClock + std::llround(since * audio::kSampleRate));
    } else if (s.deviceOpen) {
        s.mixer.Play(*sound, group, gain, pitch);
    }
}

void Audio::SetEnabled(bool on) {
    State().enabled = on;
    State().mixer.SetMuted(!on);
}

bool Audio::enabled() { return State().enabled; }
void Audio::SetGroupVolume(int group, float volume) { State().mixer.SetGroupVolume(group, volume); }
float Audio::groupVolume(int group) { return State().mixer.groupVolume(group); }

const std::vector<Audio::SoundId>& Audio::Started() { return State().started; }
void Audio::ClearStarted() { State().started.clear(); }

audio::Mixer& Audio::mixer() { return State().mixer; }
void Audio::SetDeviceOpen(bool open) { State().deviceOpen = open; }

bool Audio::StartRecording(const std::filesystem::path& path, std::string& error) {
    AudioState& s = State();
    if (s.deviceOpen) {
        error = "the sound goes to the device; it cannot also go to '" + path.string() + "'";
        return false;
    }
    // Finishes a running recording up to the present before its writer is reused.
    StopRecording();
    if (!s.wav.Open(path, audio::kSampleRate, 1, error)) return false;
    if (!s.clockAdded) {
        Runtime::Get().AddSystem(&s.clock, SystemRank::Audio);
        s.clockAdded = true;
    }
    s.recordStartTime = Runtime::Get().time();
    s.recordStartClock = s.mixer.clock();
    return true;
}

bool Audio::StopRecording() {
    AudioState& s = State();
    if (!s.wav.isOpen()) return true;
    // Renders what came due since the last frame, or the file would end early.
    AdvanceRecording();
    return s.wav.Close();
}

bool Audio::recording() { return State().wav.isOpen(); }

void Audio::AdvanceRecording() {
    AudioState& s = State();
    if (!s.wav.isOpen()) return;
    const double since = Runtime::Get().time() - s.recordStartTime;
    // Measured from the recording's start, so rounding never adds up: at 144 frames a second the
    // frames get 333, 334 and 333 samples, exactly 1000 for three.
    std::int64_t due = s.recordStartClock + std::llround(since * audio::kSampleRate) - s.mixer.clock();
    while (due > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(due, static_cast<std::int64_t>(s.chunk.size())));
        s.mixer.Render(s.chunk.data(), n);
        s.wav.Write(s.chunk.data(), static_cast<std::size_t>(n));
        due -= n;
    }
}

}  // namespace engine
