#pragma once

namespace engine {

class ParticleSystem;

// Implemented by a component (next to its Component base) that wants to hear of particles hitting a collider
// on its own scene object. Called in the frame's animation step, once per particle system and step that hit the
// object, after that system has moved all its particles; `system.GetCollisionEvents(sceneObject(), ...)` gives
// the single hits.
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(ParticleSystem& system, int particleCount) = 0;
};

}  // namespace engine
