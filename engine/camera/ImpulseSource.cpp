/*
 * Keeps one process-wide list of impulses and sums the displacement they cause at a listener's
 * position. GenerateImpulseAt copies the source's settings and the current time into an entry, so
 * an entry never refers back to its source. OffsetAt works out every entry afresh from the clock
 * and changes nothing, and DropFinished later removes those that have run out.
 */
#include "engine/camera/ImpulseSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/camera/CameraRig.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct Impulse {
    glm::vec3 position;
    glm::vec3 velocity;
    double start;
    double duration;
    float frequency;
    float amplitude;
    float radius;

    // The tolerance keeps rounding in the clock from stretching an impulse by another frame.
    bool Finished(double now) const { return now - start >= duration - Runtime::kTimeEpsilon; }

    glm::vec3 FeltAt(const glm::vec3& listener, double now) const {
        if (Finished(now)) return glm::vec3(0.0f);
        const double t = std::max(0.0, now - start);
        float falloff = 1.0f;
        // With radius 10, a listener 4 units away feels 0.6 of the strength; beyond 10 the clamp
        // stops the factor from turning negative.
        if (radius > 0.0f) falloff = std::max(0.0f, 1.0f - glm::distance(position, listener) / radius);
        // Squared below, so halfway through an impulse only a quarter of the strength is left.
        const double fade = 1.0 - t / duration;
        const double wave = std::sin(glm::two_pi<double>() * static_cast<double>(frequency) * t);
        return velocity * (amplitude * falloff * static_cast<float>(fade * fade * wave));
    }
};

std::vector<Impulse>& Impulses() {
    static auto* impulses = [] {
        auto* v = new std::vector<Impulse>;
        v->reserve(16);
        return v;
    }();
    return *impulses;
}

}  // namespace

ImpulseSource::ImpulseSource() { CameraRig::Get(); }

void ImpulseSource::GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity) {
    // Keeps zero durations out of the list, where FeltAt divides by the duration.
    if (duration_ <= 0.0) return;
    Impulses().push_back({position, velocity, Runtime::Get().time(), duration_, frequency_, amplitude_, radius_});
}

void ImpulseSource::GenerateImpulse(const glm::vec3& velocity) { GenerateImpulseAt(transform().position(), velocity); }

glm::vec3 ImpulseSource::OffsetAt(const glm::vec3& listener) {
    const double now = Runtime::Get().time();
    glm::vec3 sum(0.0f);
    for (const Impulse& impulse : Impulses()) sum += impulse.FeltAt(listener, now);
    return sum;
}

std::size_t ImpulseSource::ActiveImpulseCount() { return Impulses().size(); }

void ImpulseSource::DropFinished() {
    const double now = Runtime::Get().time();
    auto& list = Impulses();
    list.erase(std::remove_if(list.begin(), list.end(), [now](const Impulse& i) { return i.Finished(now); }),
               list.end());
}

void ImpulseSource::ForgetAll() { Impulses().clear(); }

}  // namespace engine
