/*
 * Evaluates a colour gradient from two separate key lists, one for rgb and one for alpha, that
 * share one mode. The setters sort each list by time before storing it, because EvaluateKeys finds
 * the surrounding keys by binary search. The lists may differ in length and key times.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

// One evaluation rule for both key sets; Value reads what a key contributes.
template <typename Key, typename T, typename Value>
T EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, T empty, Value value) {
    // These three returns leave only times strictly between the first and last key, so the search
    // below has a key on both sides.
    if (keys.empty()) return empty;
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // First key strictly after time; the one before it is at or before time.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const auto prev = next - 1;
    // With keys at 0, 0.5 and 1, times 0.3 and 0.5 both give the value of the key at 0.5, and 0.6
    // gives that of the key at 1.
    if (mode == GradientMode::Fixed) {
        // A key's value reaches up to and including its own time.
        return prev->time == time ? value(*prev) : value(*next);
    }
    // Above zero even with duplicate times, as prev is at or before time and next is strictly
    // after it.
    const float span = next->time - prev->time;
    const float s = (time - prev->time) / span;
    return glm::mix(value(*prev), value(*next), s);
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{glm::vec4(1.0f), 0.0f}, {glm::vec4(1.0f), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

glm::vec4 Gradient::Evaluate(float time) const {
    // The time is not clamped to 0..1; times outside the keys take the nearest end key.
    const glm::vec3 rgb = EvaluateKeys(colorKeys_, time, mode_, glm::vec3(1.0f),
                                       [](const GradientColorKey& k) { return glm::vec3(k.color); });
    const float alpha =
        EvaluateKeys(alphaKeys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, alpha};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    SortByTime(colorKeys);
    colorKeys_ = std::move(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(alphaKeys);
    alphaKeys_ = std::move(alphaKeys);
}

}  // namespace engine
