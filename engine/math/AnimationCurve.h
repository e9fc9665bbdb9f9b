#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A float function of time given by keys in ascending time. Between two keys the curve is the cubic Hermite
// segment set by their values, the first key's out tangent and the second key's in tangent; before the first
// key it holds the first value, after the last key the last value. A curve without keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are put in ascending time; keys with equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // The straight line between two points (tangents set to its slope), and a flat line.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range for an index outside 0 .. length() - 1.
    const Keyframe& GetKey(int index) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);

    // Inserts at its place in time and returns its index; -1 (and no change) when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns the key's new index. If another key already sits at the
    // new time, the moved key keeps its old time instead. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    // Sets both tangents of the key at index to one slope so the curve passes through it without a kink.
    // weight 0 takes the slope of the chord between the key's two neighbours; a positive weight (up to 1) leans
    // towards the slope of the segment after the key, a negative one (down to -1) towards the segment before it.
    // The first and last keys take the slope of their one segment; a lone key gets flat tangents.
    // Throws std::out_of_range for a bad index.
    void SmoothTangents(int index, float weight);

private:
    std::size_t CheckedIndex(int index) const;
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
