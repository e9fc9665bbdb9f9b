#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleCollisionEvent.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"

namespace engine {

class SceneObject;
class Transform;

// Emits, moves and retires particles: camera-facing quads that a renderer draws from `particles()`.
// Every system advances once per frame in the animation step, by the frame's delta time. In one step, in order:
//   1. last step's collision events are dropped; in local space, particles follow the transform's motion;
//   2. each particle ages (and dies once its age reaches its lifetime), falls by the gravity modifier, flies
//      on, is pulled towards the attraction target and, with collisions on, is swept against the colliders
//      of the collision mask;
//   3. while playing: bursts whose time has come, then the emission rate, emit new particles (age 0, at
//      their emission point: they first move in the next step);
//   4. a system that does not loop stops playing once its duration is over and its last particle has died;
//   5. the step's collisions are reported, once per hit scene object, to its components that implement
//      ParticleCollisionReceiver.
// Particles live in a pool of `main.maxParticles` slots: a steady frame allocates nothing. Random picks come
// from the engine's global Random source, so a run is the same for the same seed.
class ParticleSystem : public Component {
    ENGINE_CLASS(ParticleSystem)

public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Point, Sphere, Cone };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // A value picked anew for every particle, evenly between two bounds; equal bounds make a constant
    // (and use no random number).
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        Range(float constant) : min(constant), max(constant) {}
        Range(float min, float max) : min(min), max(max) {}
        float Pick() const;
    };
    // A colour picked between two colours (one random blend factor for all four channels).
    struct ColorRange {
        glm::vec4 min{1.0f};
        glm::vec4 max{1.0f};
        ColorRange(const glm::vec4& constant) : min(constant), max(constant) {}
        ColorRange(const glm::vec4& min, const glm::vec4& max) : min(min), max(max) {}
        glm::vec4 Pick() const;
    };

    struct Burst {
        // Seconds into each cycle of the duration.
        double time = 0.0;
        int count = 0;
    };

    struct MainModule {
        // Length of one emission cycle, in seconds (at least a millisecond is used).
        double duration = 5.0;
        bool looping = true;
        // Play whenever the component is enabled and not playing.
        bool playOnAwake = true;
        Range startLifetime{5.0f};
        Range startSpeed{5.0f};
        Range startSize{1.0f};
        ColorRange startColor{glm::vec4(1.0f)};
        // Times the physics gravity.
        float gravityModifier = 0.0f;
        // The pool's size; a change takes effect at the next step or emission (and drops surplus particles).
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        // Start speed and size are taken at the scale of the system's object (its world x scale), as its
        // shape already is; off: in world units whatever the object's scale.
        bool scaleWithHierarchy = false;
    };

    struct EmissionModule {
        bool enabled = true;
        // Particles per second while the cycle runs; fractions carry over between steps.
        float rateOverTime = 10.0f;
        PooledVector<Burst> bursts;
    };

    // Where particles start and which way they fly, in the system's local frame.
    struct ShapeModule {
        // Point: at the origin, along +z. Sphere: anywhere in the ball of `radius`, outwards in a random
        // direction. Cone: anywhere on the disc of `radius` in the xy plane, in a random direction within
        // `angle` degrees of +z.
        ShapeType type = ShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
    };

    // Pulls particles into a target so that each one is there by a known age: from age `delay` on, every step
    // moves the particle the step's share of the way still left, so it reaches the target exactly at age
    // `delay + travelTime` and follows it from then on (the target may move meanwhile). A particle whose
    // lifetime ends earlier dies on the way. No target, or a destroyed one: particles fly freely.
    struct AttractionModule {
        Ref<Transform> target;
        double delay = 0.0;
        double travelTime = 1.0;
    };

    struct CollisionModule {
        bool enabled = false;
        LayerMask collidesWith = LayerMask(-1);
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
        // The particle is swept as a cube of half edge radiusScale * size / 2 (0: a point).
        float radiusScale = 1.0f;
        // Off: the particle stops at the surface and bounces off it.
        bool killOnCollision = true;
        // Share of the speed into the surface that comes back out of it.
        float bounce = 0.5f;
        bool sendCollisionMessages = true;
    };

    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    AttractionModule attraction;
    CollisionModule collision;

    // Starts a new cycle (time 0, every burst armed again); does nothing while playing. Live particles stay.
    void Play();
    // Ends emission; the live particles fly on and die as usual unless asked to be cleared.
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle at once (without collision reports).
    void Clear();
    // Emits up to `count` particles now, whether playing or not, as far as the pool has room.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing and still within the duration (always, when looping).
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    double time() const { return time_; }

    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<std::size_t>(count_)}; }

    // The collisions of the last step, in the order the particles met them.
    std::span<const ParticleCollisionEvent> collisionEvents() const { return events_; }
    // The last step's collisions with colliders on `hitObject`: written to `out` (cleared first), counted.
    int GetCollisionEvents(const SceneObject& hitObject, std::vector<ParticleCollisionEvent>& out) const;
    int CollisionCount(const SceneObject& hitObject) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystemRunner;

    void Advance(double dt);
    void FitPool();
    void CarryWithEmitter();
    void SimulateParticles(double dt);
    // True when the particle died of it.
    bool Collide(Particle& particle, const glm::vec3& from, const glm::vec3& to, double dt);
    double PullFraction(double ageBefore, double dt) const;
    void AdvanceEmission(double dt);
    void EmitNow(int count);
    void Kill(int index);
    void DeliverCollisions();
    void Notify(SceneObject& hitObject, int particleCount);

    // On the engine's object pool: a short-lived system's buffers serve the next one made once it is gone.
    PooledVector<Particle> pool_;  // the first count_ are live
    int count_ = 0;
    PooledVector<ParticleCollisionEvent> events_;
    PooledVector<std::uint8_t> burstFired_;  // per burst, in this cycle
    bool playing_ = false;
    bool emitting_ = false;
    double time_ = 0.0;
    double rateCarry_ = 0.0;
    // The world pose the live particles were last carried to (local simulation space).
    bool hasCarriedPose_ = false;
    std::uint64_t carriedVersion_ = 0;
    glm::mat4 carriedPose_{1.0f};
    glm::quat carriedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
