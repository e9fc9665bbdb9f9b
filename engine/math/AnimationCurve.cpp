/*
 * Evaluates a keyframe curve and edits its keys. Evaluate finds the two keys around a time by
 * binary search and hands them to Segment, so keys_ has to stay in ascending time: construction
 * and SetKeys sort, while AddKey and MoveKey insert at the right place. Public calls that take an
 * index check it through CheckedIndex before touching the vector.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys at the same time can occur, since sorting keeps duplicates; they give a flat slope instead
// of a division by zero.
float Slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

// The Hermite segment from a to b at time t with a.time <= t < b.time, worked in double so that the
// difference quotients callers take over tiny steps are not swamped by rounding inside the polynomial.
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    // This has to come before the polynomial: at s = 0 an infinite tangent would be multiplied by
    // a zero weight and give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const double dt = static_cast<double>(b.time) - a.time;
    const double s = (time - static_cast<double>(a.time)) / dt;
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = s3 - s2;
    // Tangents are slopes over time while s runs from 0 to 1, hence the factor dt. From (0, 0) to
    // (2, 4) with both tangents 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, on the straight
    // line.
    return static_cast<float>(h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Points given in reverse time order still work: both differences change sign, so the slope is
    // the same, and the constructor sorts the keys.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value}, {timeEnd, value}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above guarantee a key on each side, so next - 1 is valid. With interior keys
    // at 1, 1 and 2, time 1 starts from the second key at 1, so the segment has a length above
    // zero.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    return Segment(*(next - 1), *next, time);
}

const Keyframe& AnimationCurve::GetKey(int index) const { return keys_[CheckedIndex(index)]; }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so a key at the same time can only show up
    // right here.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    // Take the index before inserting: the insertion may move the storage.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    const std::size_t i = CheckedIndex(index);
    Keyframe moved = key;
    for (std::size_t j = 0; j < keys_.size(); ++j) {
        // Only the time falls back to the old one; the value and tangents of the new key are still
        // taken.
        if (j != i && keys_[j].time == key.time) {
            moved.time = keys_[i].time;
            break;
        }
    }
    // Erasing first makes the index found below the final one: with keys at 0, 1 and 2, moving key
    // 0 to 1.5 leaves 1 and 2, and the key lands at index 1. A key that shares its time with
    // others goes after them.
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
    const auto newIndex = std::upper_bound(keys_.begin(), keys_.end(), moved, ByTime) - keys_.begin();
    keys_.insert(keys_.begin() + newIndex, moved);
    return static_cast<int>(newIndex);
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    const std::size_t i = CheckedIndex(index);
    Keyframe& key = keys_[i];
    float slope = 0.0f;
    if (keys_.size() >= 2) {
        if (i == 0) {
            slope = Slope(key, keys_[1]);
        } else if (i + 1 == keys_.size()) {
            slope = Slope(keys_[i - 1], key);
        } else {
            const float chord = Slope(keys_[i - 1], keys_[i + 1]);
            // Weights beyond -1..1 would overshoot the side slope. For keys (0, 0), (1, 1), (2, 4)
            // the middle key has chord slope 2 and side slopes 1 and 3, so weight 0.5 gives 2.5
            // and weight -0.5 gives 1.5.
            const float w = std::clamp(weight, -1.0f, 1.0f);
            const float side = w >= 0.0f ? Slope(key, keys_[i + 1]) : Slope(keys_[i - 1], key);
            slope = chord + (side - chord) * std::abs(w);
        }
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

std::size_t AnimationCurve::CheckedIndex(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
        throw std::out_of_range("Animation curve key index " + std::to_string(index) + " is out of range (" +
                                std::to_string(keys_.size()) + " keys)");
    }
    return static_cast<std::size_t>(index);
}

void AnimationCurve::Sort() { std::stable_sort(keys_.begin(), keys_.end(), ByTime); }

}  // namespace engine
