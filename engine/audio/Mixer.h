#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/CommandQueue.h"
#include "engine/audio/Sound.h"

namespace engine::audio {

constexpr int kSampleRate = 48000;
constexpr int kGroups = 8;

// Plays sounds on a fixed set of voices into a caller's buffer, mono, at kSampleRate.
//
// Two threads meet here: the game thread starts sounds and sets volumes, the audio thread (the device's
// callback, or the game thread itself when the mix goes to a file) renders. Starts travel through a
// lock-free ring and volumes are atomics, so the game never blocks the callback, not even for a moment,
// and the callback never waits on a frame. Rendering allocates nothing.
//
// The mix has headroom and ends in a peak limiter with instant attack: no sample of the output reaches
// more than kCeiling of full scale, however many sounds pile up.
class Mixer {
public:
    static constexpr int kVoices = 32;
    static constexpr float kCeiling = 0.89f;  // about -1 dB below full scale

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. `pitch` scales the playback rate (2 is an octave up, and half as long). A start at
    // `atSample` (on the render clock) waits for it; -1 starts with the next render. False when the ring is
    // full and the start was dropped.
    bool Play(const Sound& sound, int group, float gain, float pitch, std::int64_t atSample = -1);
    void StopAll();
    void SetGroupVolume(int group, float volume);
    float groupVolume(int group) const;
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }

    // Render thread.
    void Render(float* out, int frames);
    void Render(std::int16_t* out, int frames);
    // Samples rendered so far: the render clock.
    std::int64_t clock() const { return clock_.load(std::memory_order_relaxed); }
    int activeVoices() const;

private:
    struct Command {
        enum class Kind { Play, StopAll } kind = Kind::Play;
        const Sound* sound = nullptr;
        int group = 0;
        float gain = 1.0f;
        float rate = 1.0f;
        std::int64_t atSample = -1;
    };
    struct Voice {
        const Sound* sound = nullptr;
        double position = 0.0;
        float rate = 1.0f;
        float gain = 1.0f;
        int group = 0;
        std::int64_t atSample = -1;
        std::uint64_t serial = 0;
    };

    void TakeCommands();
    void Start(const Command& command);
    void MixBlock(float* out, int frames);

    CommandQueue<Command, 256> commands_;
    std::array<Voice, kVoices> voices_{};
    std::array<std::atomic<float>, kGroups> groupVolume_;
    std::atomic<bool> muted_{false};
    std::atomic<std::int64_t> clock_{0};
    std::uint64_t serial_ = 0;
    float limiterLevel_ = 0.0f;
    float master_ = 1.0f;  // follows the mute, a few milliseconds behind
    float release_ = 0.0f;
    std::array<float, 512> block_{};
};

}  // namespace engine::audio
