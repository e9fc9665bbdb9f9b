/*
 * Mixes playing sounds into the caller's buffer. Starts and stops cross to the render side through
 * a ring, drained once per Render call, while volumes and the mute are atomics read during mixing.
 * The output is then made in blocks of at most 512 frames: each block sums the voices, applies the
 * mute fade and the limiter, and moves the clock on.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

// Every sound is scaled down by this before the limiter, so that a few at once mix cleanly.
constexpr float kHeadroom = 0.7f;
constexpr float kLimiterReleaseSeconds = 0.08f;
// Muting fades over this instead of cutting a sound off with a click.
constexpr float kMuteFadeSeconds = 0.005f;

}  // namespace

Mixer::Mixer() {
    for (auto& v : groupVolume_) v.store(1.0f, std::memory_order_relaxed);
    // Per-sample decay of the limiter's level, exp(-1/3840): a held peak falls to about 37% in 80
    // ms.
    release_ = std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(kSampleRate)));
}

// Only the sound's address is queued, so it must outlive its playback. A group out of range moves
// to the nearest one (9 plays in 7), and a pitch not above zero plays at rate 1.
bool Mixer::Play(const Sound& sound, int group, float gain, float pitch, std::int64_t atSample) {
    Command c;
    c.kind = Command::Kind::Play;
    c.sound = &sound;
    c.group = std::clamp(group, 0, kGroups - 1);
    c.gain = gain;
    c.rate = pitch > 0.0f ? pitch : 1.0f;
    c.atSample = atSample;
    return commands_.Push(c);
}

void Mixer::StopAll() {
    Command c;
    c.kind = Command::Kind::StopAll;
    commands_.Push(c);
}

void Mixer::SetGroupVolume(int group, float volume) {
    if (group < 0 || group >= kGroups) return;
    groupVolume_[static_cast<std::size_t>(group)].store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float Mixer::groupVolume(int group) const {
    if (group < 0 || group >= kGroups) return 0.0f;
    return groupVolume_[static_cast<std::size_t>(group)].load(std::memory_order_relaxed);
}

int Mixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound; }));
}

void Mixer::TakeCommands() {
    Command c;
    while (commands_.Pop(c)) {
        if (c.kind == Command::Kind::StopAll) {
            for (Voice& v : voices_) v.sound = nullptr;
        } else if (c.sound && !c.sound->samples.empty()) {
            // Empty sounds must not get this far: MixBlock uses size() - 1, which would wrap
            // around.
            Start(c);
        }
    }
}

void Mixer::Start(const Command& c) {
    // A free voice, else the one that has played longest.
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.sound) {
            slot = &v;
            break;
        }
        // Serials grow with each start, so the lowest is the oldest, even if that voice is still
        // waiting for its atSample.
        if (v.serial < slot->serial) slot = &v;
    }
    *slot = Voice{c.sound, 0.0, c.rate, c.gain, c.group, c.atSample, ++serial_};
}

void Mixer::MixBlock(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const std::int64_t start = clock_.load(std::memory_order_relaxed);
    for (Voice& v : voices_) {
        if (!v.sound) continue;
        int first = 0;
        // In a block of 512 starting at 768, a voice due at 1000 begins at index 232. A time
        // already past, or -1, begins at 0.
        if (v.atSample > start) {
            if (v.atSample >= start + frames) continue;
            first = static_cast<int>(v.atSample - start);
        }
        const float gain = v.gain * kHeadroom * groupVolume(v.group);
        const std::vector<float>& s = v.sound->samples;
        const double last = static_cast<double>(s.size() - 1);
        for (int i = first; i < frames; ++i) {
            if (v.position > last) {
                v.sound = nullptr;
                break;
            }
            const auto at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const float a = s[at];
            const float b = at + 1 < s.size() ? s[at + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * gain;
            v.position += v.rate;
        }
    }
    const float target = muted() ? 0.0f : 1.0f;
    const float fadeStep = 1.0f / (kMuteFadeSeconds * static_cast<float>(kSampleRate));
    for (int i = 0; i < frames; ++i) {
        if (master_ != target) master_ = target > master_ ? std::min(target, master_ + fadeStep) : std::max(target, master_ - fadeStep);
        out[i] *= master_;
        const float level = std::fabs(out[i]);
        // The level jumps to a new peak at once and sinks slowly, so it is never below this
        // sample: a lone peak of 1.78 is scaled to 0.89.
        limiterLevel_ = std::max(level, limiterLevel_ * release_);
        if (limiterLevel_ > kCeiling) out[i] *= kCeiling / limiterLevel_;
    }
    clock_.store(start + frames, std::memory_order_relaxed);
}

void Mixer::Render(float* out, int frames) {
    TakeCommands();
    while (frames > 0) {
        const int n = std::min(frames, static_cast<int>(block_.size()));
        MixBlock(out, n);
        out += n;
        frames -= n;
    }
}

void Mixer::Render(std::int16_t* out, int frames) {
    TakeCommands();
    while (frames > 0) {
        const int n = std::min(frames, static_cast<int>(block_.size()));
        MixBlock(block_.data(), n);
        // The limiter keeps values within 0.89, about 29163 here, so no clamp is needed.
        for (int i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(std::lround(block_[i] * 32767.0f));
        out += n;
        frames -= n;
    }
}

}  // namespace engine::audio
