/*
 * Builds each effect from a few synthesised tones, registers the rendered sounds once and plays
 * them by index. The Sfx value is the shared key: it selects the recipe in Design, the entry in
 * Name and the sound id in Cues, so the tables must keep the enum's order. Play prepares the
 * sounds on demand, so the static calls work without a live component. The component itself turns
 * bus events, game state changes and button clicks into Play calls, while CoinsArrived keeps its
 * rising run in the same process-wide Cues.
 */
#include "game/GameFeedback.h"

#include <array>
#include <cmath>

#include "base/Events/CentralBus.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"

using engine::audio::Patch;
using engine::audio::Tone;
using engine::audio::Waveform;
using Torvin::Events::CentralBus;

namespace {

// Must equal the number of Sfx values: it sizes the id and name tables and bounds the loop in
// Prepare.
constexpr int kSfxCount = 10;
// Coins further apart than this start a new rising run.
constexpr double kCoinRunGap = 0.4;
// Whole tones up per coin, and no higher than an octave and a half.
constexpr float kCoinStepSemitones = 2.0f;
// Nine steps of 2 semitones are 18, so the pitch factor stops at 2^(18/12), about 2.83.
constexpr int kCoinTopStep = 9;

// Release and vibrato keep the Tone's own defaults; a recipe that wants them sets them on the
// returned tone.
Tone Note(Waveform wave, float at, float length, float fromHz, float toHz, float gain, float decay, float sustain = 0.0f) {
    Tone t;
    t.wave = wave;
    t.at = at;
    t.length = length;
    t.fromHz = fromHz;
    t.toHz = toHz;
    t.gain = gain;
    t.decay = decay;
    t.sustain = sustain;
    return t;
}

Patch Design(Sfx sfx) {
    using W = Waveform;
    switch (sfx) {
        case Sfx::Tap:  // a light pluck as the brick lets go
            return {{Note(W::Sine, 0.0f, 0.09f, 900.0f, 450.0f, 0.45f, 0.06f),
                     Note(W::Noise, 0.0f, 0.02f, 5000.0f, 2000.0f, 0.35f, 0.012f)}};
        case Sfx::Blocked: {  // a low, dull "uh-uh"
            Tone first = Note(W::Triangle, 0.0f, 0.09f, 200.0f, 190.0f, 0.6f, 0.2f, 0.6f);
            // Starts at 0.12, after the first note's length of 0.09, so the two come as separate
            // notes.
            Tone second = Note(W::Triangle, 0.12f, 0.11f, 165.0f, 150.0f, 0.6f, 0.2f, 0.6f);
            first.release = second.release = 0.03f;
            return {{first, second, Note(W::Square, 0.0f, 0.05f, 100.0f, 95.0f, 0.12f, 0.03f),
                     Note(W::Square, 0.12f, 0.05f, 82.0f, 78.0f, 0.12f, 0.03f)}};
        }
        case Sfx::Land:  // a soft thud on the lorry bed
            return {{Note(W::Sine, 0.0f, 0.2f, 190.0f, 65.0f, 0.75f, 0.13f),
                     Note(W::Noise, 0.0f, 0.09f, 1400.0f, 250.0f, 0.9f, 0.05f)}};
        case Sfx::Full: {  // a bright rising chime: the lorry is done
            Tone a = Note(W::Triangle, 0.0f, 0.16f, 659.3f, 659.3f, 0.4f, 0.15f, 0.3f);
            // Each note starts before the previous one ends: this one at 0.09 within the first's
            // 0.16, the third at 0.18 while this one runs to 0.29.
            Tone b = Note(W::Triangle, 0.09f, 0.2f, 880.0f, 880.0f, 0.4f, 0.18f, 0.3f);
            Tone c = Note(W::Sine, 0.18f, 0.4f, 1318.5f, 1318.5f, 0.45f, 0.35f);
            a.release = b.release = 0.05f;
            c.release = 0.1f;
            return {{a, b, c}};
        }
        case Sfx::Coin:  // a short metallic tick; each coin of a burst plays it higher
            return {{Note(W::Sine, 0.0f, 0.07f, 1760.0f, 1760.0f, 0.42f, 0.045f),
                     Note(W::Sine, 0.0f, 0.03f, 4860.0f, 4860.0f, 0.15f, 0.015f)}};
        case Sfx::Fail: {  // three falling notes, the last one sagging: the lorry is spoilt
            Tone a = Note(W::Triangle, 0.0f, 0.2f, 330.0f, 330.0f, 0.5f, 0.3f, 0.6f);
            Tone b = Note(W::Triangle, 0.22f, 0.2f, 311.1f, 311.1f, 0.5f, 0.3f, 0.6f);
            Tone c = Note(W::Triangle, 0.44f, 0.6f, 293.7f, 220.0f, 0.5f, 0.5f, 0.5f);
            // Stays an octave below the last note all the way down (293.7 over 146.8, 220 over
            // 110) and shares its vibrato and release, so the two sag together.
            Tone buzz = Note(W::Saw, 0.44f, 0.6f, 146.8f, 110.0f, 0.12f, 0.5f, 0.5f);
            a.release = b.release = 0.04f;
            c.release = buzz.release = 0.25f;
            c.vibratoHz = buzz.vibratoHz = 6.0f;
            c.vibratoDepth = buzz.vibratoDepth = 0.015f;
            return {{a, b, c, buzz}};
        }
        case Sfx::Done: {  // a rising arpeggio to the octave: the pile is cleared
            Patch p;
            const std::array<float, 4> notes{523.3f, 659.3f, 784.0f, 1046.5f};
            for (std::size_t i = 0; i < notes.size(); ++i) {
                // Notes start at 0, 0.1, 0.2 and 0.3. The first three last 0.16 and overlap the
                // next by 0.06; the last is held for 0.55 with a slower decay and release to close
                // the run.
                const bool last = i + 1 == notes.size();
                Tone t = Note(W::Triangle, 0.1f * static_cast<float>(i), last ? 0.55f : 0.16f, notes[i], notes[i],
                              0.42f, last ? 0.45f : 0.14f, 0.35f);
                t.release = last ? 0.15f : 0.04f;
                p.tones.push_back(t);
            }
            return p;
        }
        case Sfx::Buy:  // a till's ring: a rattle and two high notes
            return {{Note(W::Noise, 0.0f, 0.04f, 7000.0f, 3000.0f, 0.5f, 0.025f),
                     Note(W::Sine, 0.03f, 0.15f, 1568.0f, 1568.0f, 0.4f, 0.12f),
                     Note(W::Sine, 0.11f, 0.3f, 2093.0f, 2093.0f, 0.4f, 0.25f)}};
        case Sfx::Queued:  // a soft, short "noted": the tap waits for the fresh lorry
            return {{Note(W::Sine, 0.0f, 0.08f, 660.0f, 700.0f, 0.22f, 0.06f)}};
        case Sfx::Button:  // a dry click
            return {{Note(W::Sine, 0.0f, 0.04f, 1300.0f, 900.0f, 0.4f, 0.025f),
                     Note(W::Noise, 0.0f, 0.012f, 6000.0f, 6000.0f, 0.35f, 0.006f)}};
    }
    // Reached only by a value outside the enum, which gets a patch without tones.
    return {};
}

struct Cues {
    std::array<engine::Audio::SoundId, kSfxCount> ids{};
    bool made = false;
    int coinRun = 0;
    // Negative means that no coin has arrived yet.
    double lastCoin = -1.0;
};

Cues& TheCues() {
    // The sounds outlive a reset (the engine keeps them); the coin run does not.
    static engine::ProcessWide<Cues> cues([](Cues& c) {
        // `ids` and `made` are left as they are: clearing `made` would register every sound again
        // at the next Prepare.
        c.coinRun = 0;
        c.lastCoin = -1.0;
    });
    return *cues;
}

}  // namespace

const char* GameFeedback::Name(Sfx sfx) {
    static constexpr std::array<const char*, kSfxCount> names{"tap",  "blocked", "land", "full",  "coin",
                                                              "fail", "done",    "buy",  "button", "queued"};
    return names[static_cast<std::size_t>(sfx)];
}

void GameFeedback::Prepare() {
    Cues& cues = TheCues();
    // Makes repeated calls cheap, which is why Play can call this every time.
    if (cues.made) return;
    for (int i = 0; i < kSfxCount; ++i) {
        const auto sfx = static_cast<Sfx>(i);
        cues.ids[static_cast<std::size_t>(i)] = engine::Audio::Register(
            Name(sfx), engine::audio::Synth::Render(Design(sfx), engine::audio::kSampleRate, 17u + static_cast<unsigned>(i)));
    }
    cues.made = true;
}

void GameFeedback::Play(Sfx sfx, float pitch) {
    Prepare();
    // Only the button click belongs to the UI group; coins and purchases count as effects.
    const int group = sfx == Sfx::Button ? kUiGroup : kEffectsGroup;
    engine::Audio::Play(TheCues().ids[static_cast<std::size_t>(sfx)], group, 1.0f, pitch);
    if (sfx == Sfx::Land || sfx == Sfx::Full || sfx == Sfx::Fail) engine::Application::Vibrate();
}

void GameFeedback::CoinsArrived(int coins) {
    Cues& cues = TheCues();
    const double now = engine::Runtime::Get().time();
    // The gap is measured from the previous call, not from the start of the run, so a run goes on
    // as long as each call follows within 0.4 seconds. A call with 0 coins plays nothing but still
    // moves lastCoin.
    if (cues.lastCoin < 0.0 || now - cues.lastCoin > kCoinRunGap) cues.coinRun = 0;
    cues.lastCoin = now;
    for (int i = 0; i < coins; ++i) {
        // The run keeps counting while the step is held at the top: the first coin plays at pitch
        // 1.0, the second at 2^(2/12), about 1.12, and the tenth and later ones at the top pitch.
        const int step = std::min(cues.coinRun++, kCoinTopStep);
        Play(Sfx::Coin, std::exp2(kCoinStepSemitones * static_cast<float>(step) / 12.0f));
    }
}

void GameFeedback::OnCreate() {
    // Rendering here keeps that work out of the first effect's Play.
    Prepare();
    CentralBus::Subscribe<Torvin::Events::SomeBrickRemoved>(this, &GameFeedback::SomeBrickRemovedHandler, 0);
    CentralBus::Subscribe<Torvin::Events::LorryBought>(this, &GameFeedback::LorryBoughtHandler, 0);
    if (gameState) gameState->AddListener({this, &GameFeedback::GameStateChangedHandler});
    engine::Button::AnyClicked().AddListener({this, &GameFeedback::AnyButtonClicked});
}

// Mirrors OnCreate: each handler is removed with the same arguments it was added with, so none is
// called on a destroyed component. A subscription added there needs its counterpart here.
void GameFeedback::OnDestroy() {
    CentralBus::Unsubscribe<Torvin::Events::SomeBrickRemoved>(this, &GameFeedback::SomeBrickRemovedHandler, 0);
    CentralBus::Unsubscribe<Torvin::Events::LorryBought>(this, &GameFeedback::LorryBoughtHandler, 0);
    if (gameState) gameState->RemoveListener({this, &GameFeedback::GameStateChangedHandler});
    engine::Button::AnyClicked().RemoveListener({this, &GameFeedback::AnyButtonClicked});
}

// Level raises this event also when an undone brick is back on the pile, so that return thuds and
// vibrates too.
void GameFeedback::SomeBrickRemovedHandler(Torvin::Events::SomeBrickRemoved&) { Play(Sfx::Land); }

void GameFeedback::LorryBoughtHandler(Torvin::Events::LorryBought&) { Play(Sfx::Buy); }

// Start and Ingame make no sound. An undo puts the old state back silently, so it does not come
// through here.
void GameFeedback::GameStateChangedHandler(GameState state) {
    if (state == GameState::GameOver) {
        Play(Sfx::Fail);
    } else if (state == GameState::GameDone) {
        Play(Sfx::Done);
    }
}

void GameFeedback::AnyButtonClicked(engine::Button&) { Play(Sfx::Button); }
