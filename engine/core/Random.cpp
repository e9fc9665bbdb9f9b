/*
 * Keeps one process-wide generator state, which each draw advances by one step. Floats and ints
 * both come from NextUInt(), so the order of calls decides what each caller gets. InitState()
 * restarts the sequence, and so does ProcessState::Reset(), with the default seed.
 */
#include "engine/core/Random.h"

#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

// xoshiro128** seeded through splitmix32: small, fast and fully specified.
struct State {
    std::uint32_t s[4];
};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Seed(State& st, std::uint32_t seed) {
    std::uint32_t z = seed;
    for (auto& word : st.s) {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
}

constexpr std::uint32_t kDefaultSeed = 1;

State& Global() {
    // Seeded at first use as well as on reset: an all-zero state would yield zero forever.
    static ProcessWide<State> st([](State& s) { Seed(s, kDefaultSeed); }, [](State& s) { Seed(s, kDefaultSeed); });
    return *st;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Seed(Global(), seed); }

std::uint32_t Random::NextUInt() {
    auto& s = Global().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    // Returns without a draw, so the sequence stays put, and keeps the modulo below from dividing
    // by zero.
    if (max <= min) return min;
    // Widened first because max - min can overflow int. Range(-2, 3) has span 5, so a draw of 7
    // gives -2 + 2 = 0.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

}  // namespace engine
