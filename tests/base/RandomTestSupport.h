#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/SeededRandom.h"

namespace testing_random {

// A caller's generator that hands out a scripted sequence and records what it was asked for.
class ScriptedRandom : public engine::SeededRandom {
public:
    ScriptedRandom(std::vector<int> ints, std::vector<double> doubles = {})
        : SeededRandom(0), ints_(ints.begin(), ints.end()), doubles_(doubles.begin(), doubles.end()) {}

    int Next() override {
        ++nextCalls;
        return Pop(ints_);
    }
    int Next(int minValue, int maxValue) override {
        rangeCalls.emplace_back(minValue, maxValue);
        return Pop(ints_);
    }
    double NextDouble() override { return Pop(doubles_); }

    int nextCalls = 0;
    std::vector<std::pair<int, int>> rangeCalls;

private:
    template <typename T>
    static T Pop(std::deque<T>& script) {
        if (script.empty()) {
            ADD_FAILURE() << "drew more than the script holds";
            return T{};
        }
        const T value = script.front();
        script.pop_front();
        return value;
    }

    std::deque<int> ints_;
    std::deque<double> doubles_;
};

// How many raw draws fn takes from the global source: run it on a fresh seed, then find where the next raw
// value sits in that seed's sequence. Every global draw (value, float range, integer range) takes one.
inline int GlobalDrawsTaken(const std::function<void()>& fn) {
    constexpr std::uint32_t seed = 2024;
    engine::Random::InitState(seed);
    fn();
    const std::uint32_t next = engine::Random::NextUInt();
    engine::Random::InitState(seed);
    for (int k = 0; k < 1000; ++k) {
        if (engine::Random::NextUInt() == next) return k;
    }
    return -1;
}

}  // namespace testing_random
