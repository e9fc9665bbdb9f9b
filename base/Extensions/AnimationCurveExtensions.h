#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"

// Numeric operations on animation curves. Deliberately at global scope, outside the base library's namespace.
// None of them changes the curve it is given.
class AnimationCurveExtensions {
public:
    // The slope at x, with the curve's own key span as the bounds. Throws std::out_of_range for a curve
    // without keys.
    static float Differentiate(const engine::AnimationCurve& curve, float x);
    // A central difference over x +- Delta that turns one-sided where it would leave [xMin, xMax].
    // Where both sample points coincide (a one-key curve, or xMin = xMax = x) the slope is 0.
    static float Differentiate(const engine::AnimationCurve& curve, float x, float xMin, float xMax);

    // The curve of slopes sampled at 0, 1/resolution, ..., (resolution - 1)/resolution (the curve is taken to
    // live on 0..1), thinned by a polyline simplification with tolerance smoothing when smoothing > 0, each
    // remaining sample a key with its tangents then smoothed.
    static engine::AnimationCurve Derivative(const engine::AnimationCurve& curve, int resolution = 100,
                                             float smoothing = 0.05f);

    // Trapezoidal rule over sliceCount equal slices; xEnd < xStart gives the negated integral.
    // No slices (sliceCount < 1) give 0.
    static float Integrate(const engine::AnimationCurve& curve, float xStart = 0.0f, float xEnd = 1.0f,
                           int sliceCount = 100);

    // Key times; each throws std::out_of_range for a curve without keys.
    static float GetDuration(const engine::AnimationCurve& ac);
    static float GetMaxTime(const engine::AnimationCurve& ac);
    static float GetMinTime(const engine::AnimationCurve& ac);

private:
    // Half-width of the difference step.
    static constexpr float Delta = 1e-6f;

    static std::vector<float> GetPointSlopes(const engine::AnimationCurve& curve, int resolution);
};
