/*
 * Differentiates and integrates curves numerically, working only from their evaluated values and
 * key times. Derivative gets its samples from GetPointSlopes, which calls Differentiate at evenly
 * spaced points, and builds a new curve from them. The key time helpers supply the default bounds
 * for Differentiate.
 */
#include "base/Extensions/AnimationCurveExtensions.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/math/Polyline.h"

float AnimationCurveExtensions::Differentiate(const engine::AnimationCurve& curve, float x) {
    return Differentiate(curve, x, GetMinTime(curve), GetMaxTime(curve));
}

float AnimationCurveExtensions::Differentiate(const engine::AnimationCurve& curve, float x, float xMin, float xMax) {
    const float a = std::max(x - Delta, xMin);
    const float b = std::min(x + Delta, xMax);
    // 0 / 0 would otherwise leak NaN into every curve built from these slopes.
    if (a == b) return 0.0f;
    // Dividing by b - a instead of twice Delta keeps clamped steps right: at x = 0 on a 0..1 span,
    // a is 0 and b is Delta, which makes a forward difference.
    return (curve.Evaluate(b) - curve.Evaluate(a)) / (b - a);
}

engine::AnimationCurve AnimationCurveExtensions::Derivative(const engine::AnimationCurve& curve, int resolution,
                                                            float smoothing) {
    const std::vector<float> slopes = GetPointSlopes(curve, resolution);
    std::vector<glm::vec2> points;
    points.reserve(slopes.size());
    for (std::size_t i = 0; i < slopes.size(); ++i) {
        // Turns the index back into the x that GetPointSlopes sampled at; the two spacings must
        // stay the same or the slopes shift along the curve.
        points.emplace_back(static_cast<float>(i) / static_cast<float>(resolution), slopes[i]);
    }
    if (smoothing > 0.0f) points = engine::Polyline::Simplify(points, smoothing);

    std::vector<engine::Keyframe> keys;
    keys.reserve(points.size());
    for (const glm::vec2& p : points) keys.emplace_back(p.x, p.y);
    engine::AnimationCurve derivative(std::move(keys));
    const int count = derivative.length();
    for (int i = 0; i < count; ++i) derivative.SmoothTangents(i, 0.0f);
    return derivative;
}

float AnimationCurveExtensions::Integrate(const engine::AnimationCurve& curve, float xStart, float xEnd,
                                          int sliceCount) {
    if (sliceCount < 1) return 0.0f;
    const float h = (xEnd - xStart) / static_cast<float>(sliceCount);
    // The ends count half and the inner points fully, since two slices share each inner point. For
    // y = x over 0..1 in 4 slices the sum is 0.5 + 0.25 + 0.5 + 0.75 = 2, and h = 0.25 gives 0.5.
    float sum = (curve.Evaluate(xStart) + curve.Evaluate(xEnd)) * 0.5f;
    for (int i = 1; i < sliceCount; ++i) sum += curve.Evaluate(h * static_cast<float>(i) + xStart);
    return h * sum;
}

float AnimationCurveExtensions::GetDuration(const engine::AnimationCurve& ac) {
    return GetMaxTime(ac) - GetMinTime(ac);
}

float AnimationCurveExtensions::GetMaxTime(const engine::AnimationCurve& ac) {
    // Relies on the keys being in time order, as GetMinTime does with key 0. Without keys the
    // index is -1.
    return ac.GetKey(ac.length() - 1).time;
}

float AnimationCurveExtensions::GetMinTime(const engine::AnimationCurve& ac) { return ac.GetKey(0).time; }

std::vector<float> AnimationCurveExtensions::GetPointSlopes(const engine::AnimationCurve& curve, int resolution) {
    std::vector<float> slopes;
    for (int i = 0; i < resolution; ++i) {
        slopes.push_back(Differentiate(curve, static_cast<float>(i) / static_cast<float>(resolution)));
    }
    return slopes;
}
