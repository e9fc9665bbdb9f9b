#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Emits impulses that shake every driven camera within reach, named by its scene object. An impulse
// displaces the driven camera (never a virtual camera) along its velocity, following a fixed pattern
//   offset(t) = velocity * amplitude * falloff * (1 - t / duration)^2 * sin(2 pi frequency t)
// for t seconds since the impulse, and is exactly zero from `duration` on. `falloff` is 1 with no radius,
// else max(0, 1 - distance / radius) from the impulse's position to the driven camera.
// The settings are taken when an impulse is emitted; later changes, or destroying the source, leave impulses
// already under way alone.
class ImpulseSource : public Component {
    ENGINE_CLASS(ImpulseSource)

public:
    ImpulseSource();

    double duration() const { return duration_; }
    void SetDuration(double seconds) { duration_ = seconds; }
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz) { frequency_ = hertz; }
    float amplitude() const { return amplitude_; }
    void SetAmplitude(float gain) { amplitude_ = gain; }
    // World units within which a camera feels the impulse; 0 reaches every camera at full strength.
    float radius() const { return radius_; }
    void SetRadius(float units) { radius_ = units; }

    // Starts an impulse at `position`; the velocity's direction is the direction of the shake, its length the
    // strength. Works whether or not the source is enabled.
    void GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity);
    void GenerateImpulse(const glm::vec3& velocity);

    // The sum of every impulse under way as felt by a camera at `listener`, now.
    static glm::vec3 OffsetAt(const glm::vec3& listener);
    static std::size_t ActiveImpulseCount();

private:
    friend class CameraRig;
    static void DropFinished();
    static void ForgetAll();

    double duration_ = 0.5;
    float frequency_ = 12.0f;
    float amplitude_ = 1.0f;
    float radius_ = 0.0f;
};

}  // namespace engine
