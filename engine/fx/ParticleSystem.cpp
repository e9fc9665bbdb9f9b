/*
 * Advances particle systems from one shared runner, which holds raw pointers to the enabled ones
 * and steps each by the frame's delta time. Live particles sit packed at the front of a pool, in
 * world space whichever simulation space is chosen. Within a step the old particles move first,
 * then new ones are emitted. Collision events are gathered during the move but handed out at the
 * very end, when no loop over the particles is running and a receiver may change the system.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleCollisionReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// Bounds the loop in AdvanceEmission, which takes one duration off per pass: with a duration of 0
// it would never end.
constexpr double kMinDuration = 1e-3;
constexpr double kEpsilon = Runtime::kTimeEpsilon;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kSurfaceGap = 1e-4f;

// Even over the sphere: slices of equal height have equal area, so z is drawn uniformly and the
// ring's radius follows from it.
glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = kTwoPi * Random::value();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

// Advances the enabled particle systems in the frame's animation step. Systems enabled during the step (by a
// collision receiver, say) start in the next frame; systems disabled during it are skipped from then on.
class ParticleSystemRunner final : public FrameSystem {
public:
    static ParticleSystemRunner& Get() {
        static ParticleSystemRunner* runner = [] {
            auto* r = new ParticleSystemRunner();
            Runtime::Get().AddSystem(r, SystemRank::Particles);
            return r;
        }();
        return *runner;
    }

    void Add(ParticleSystem* system) {
        if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    }
    // Only empties the slot. Erasing it would shift later systems down under the loop in
    // Animation, and one would miss its step. A system that is not listed is ignored, so the
    // destructor may call this after OnDisable.
    void Remove(ParticleSystem* system) {
        auto it = std::find(systems_.begin(), systems_.end(), system);
        if (it == systems_.end()) return;
        *it = nullptr;
        holes_ = true;
    }

    void Animation() override {
        const double dt = Runtime::Get().deltaTime();
        const std::size_t existing = systems_.size();
        for (std::size_t i = 0; i < existing; ++i) {
            ParticleSystem* system = systems_[i];
            if (system && system->IsActiveAndEnabled()) system->Advance(dt);
        }
        if (holes_) {
            systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
            holes_ = false;
        }
    }

    void Reset() override {
        systems_.clear();
        holes_ = false;
    }

private:
    std::vector<ParticleSystem*> systems_;
    bool holes_ = false;
};

float ParticleSystem::Range::Pick() const { return min == max ? min : Random::Range(min, max); }

glm::vec4 ParticleSystem::ColorRange::Pick() const { return min == max ? min : glm::mix(min, max, Random::value()); }

ParticleSystem::~ParticleSystem() { ParticleSystemRunner::Get().Remove(this); }

void ParticleSystem::OnCreate() { FitPool(); }

// A system disabled while playing keeps its clock and burst flags, so enabling it again resumes
// the cycle instead of restarting it.
void ParticleSystem::OnEnable() {
    ParticleSystemRunner::Get().Add(this);
    if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() { ParticleSystemRunner::Get().Remove(this); }

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    rateCarry_ = 0.0;
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
}

void ParticleSystem::Stop(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

// Old particles are carried to the current pose before new ones are born there. Otherwise the next
// carry would also move the new ones by a motion that came before their birth.
void ParticleSystem::Emit(int count) {
    FitPool();
    CarryWithEmitter();
    EmitNow(count);
}

int ParticleSystem::GetCollisionEvents(const SceneObject& hitObject, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const ParticleCollisionEvent& e : events_) {
        if (e.hitObject.Get() == &hitObject) out.push_back(e);
    }
    return static_cast<int>(out.size());
}

int ParticleSystem::CollisionCount(const SceneObject& hitObject) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const ParticleCollisionEvent& e) {
        return e.hitObject.Get() == &hitObject;
    }));
}

// Events are dropped before the early return, so an idle system does not go on showing old hits.
// The end of play is tested after emission, so a burst at the very end of the duration keeps the
// system playing until its particles die.
void ParticleSystem::Advance(double dt) {
    events_.clear();
    FitPool();
    if (!playing_ && count_ == 0) return;
    CarryWithEmitter();
    SimulateParticles(dt);
    if (playing_) AdvanceEmission(dt);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
    DeliverCollisions();
}

void ParticleSystem::FitPool() {
    const auto size = static_cast<std::size_t>(std::max(0, main.maxParticles));
    if (pool_.size() != size) {
        pool_.resize(size);
        pool_.shrink_to_fit();
        count_ = std::min(count_, static_cast<int>(size));
    }
    // One event per particle and step at most.
    if (events_.capacity() < size) events_.reserve(size);
    // Flags added here start unfired, so a burst appended mid-cycle with its time already past
    // goes off at the next emission.
    if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
}

void ParticleSystem::CarryWithEmitter() {
    if (main.simulationSpace != SimulationSpace::Local) {
        hasCarriedPose_ = false;
        return;
    }
    const Transform& t = transform();
    if (hasCarriedPose_ && t.version() == carriedVersion_) return;
    const glm::mat4& pose = t.localToWorldMatrix();
    const glm::quat rotation = t.rotation();
    if (hasCarriedPose_ && count_ > 0) {
        // Out of the old pose into the emitter's frame, then back through the new one: if the
        // emitter slid from x = 0 to x = 3, a particle at x = 1 goes to x = 4. Velocities are only
        // turned, so a change of scale leaves speeds alone.
        const glm::mat4 move = pose * glm::inverse(carriedPose_);
        const glm::quat turn = rotation * glm::inverse(carriedRotation_);
        for (int i = 0; i < count_; ++i) {
            Particle& p = pool_[static_cast<std::size_t>(i)];
            p.position = glm::vec3(move * glm::vec4(p.position, 1.0f));
            p.velocity = turn * p.velocity;
        }
    }
    carriedPose_ = pose;
    carriedRotation_ = rotation;
    carriedVersion_ = t.version();
    hasCarriedPose_ = true;
}

void ParticleSystem::SimulateParticles(double dt) {
    const auto step = static_cast<float>(dt);
    const glm::vec3 fall = Physics::gravity() * (main.gravityModifier * step);
    // A target being destroyed is as good as gone: it is already invisible to every query.
    const Transform* target = IsUsable(attraction.target) ? attraction.target.Get() : nullptr;
    const glm::vec3 targetPosition = target ? target->position() : glm::vec3(0.0f);
    // The index advances only past survivors: Kill moves the last live particle into slot i, and
    // that one has not been stepped yet.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        const double ageBefore = p.age;
        p.age += dt;
        // Ages are sums of rounded steps; the tolerance keeps one that falls just short of the
        // lifetime from lasting another step. Death comes before the move, so the last step brings
        // no collision.
        if (p.age >= p.lifetime - kEpsilon) {
            Kill(i);
            continue;
        }
        p.velocity += fall;
        const glm::vec3 from = p.position;
        glm::vec3 to = from + p.velocity * step;
        // Shifts the end point but not p.velocity, so the pull builds up no speed of its own.
        if (target) to += (targetPosition - to) * static_cast<float>(PullFraction(ageBefore, dt));
        if (collision.enabled) {
            if (Collide(p, from, to, dt)) {
                Kill(i);
                continue;
            }
        } else {
            p.position = to;
        }
        ++i;
    }
}

bool ParticleSystem::Collide(Particle& p, const glm::vec3& from, const glm::vec3& to, double dt) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    const glm::vec3 direction = distance > 0.0f ? delta / distance : glm::vec3(0.0f);
    const float radius = std::max(0.0f, collision.radiusScale * p.size * 0.5f);
    RaycastHit hit;
    if (!Physics::BoxCast(from, glm::vec3(radius), direction, hit, glm::quat(1, 0, 0, 0), distance,
                          collision.collidesWith, collision.triggers)) {
        p.position = to;
        return false;
    }
    // Recorded before the kill test, so a particle that dies of the hit is reported too. The
    // event's velocity comes from the step's planned path and so includes the pull, unlike
    // p.velocity.
    ParticleCollisionEvent& e = events_.emplace_back();
    e.collider = hit.collider;
    e.hitObject = Ref<SceneObject>(hit.collider->sceneObject());
    e.intersection = hit.point;
    e.normal = hit.normal;
    e.velocity = delta / static_cast<float>(dt);
    if (collision.killOnCollision) return true;

    // Left a hair off the surface: a particle that starts a step touching a collider hits it at once, which
    // would hold a bounced particle on the surface for good.
    p.position = from + direction * hit.distance + hit.normal * kSurfaceGap;
    // With a speed of 4 into the surface and a bounce of 0.5, into is -4 and 6 is added along the
    // normal, so 2 comes back out. Motion along the surface is kept; the rest of the step's path
    // is not flown.
    const float into = glm::dot(p.velocity, hit.normal);
    if (into < 0.0f) p.velocity -= hit.normal * (into * (1.0f + collision.bounce));
    return false;
}

// Share of the remaining way to cover in this step, counting only time after the delay. With delay
// 1, travelTime 1 and dt 0.25, a particle aged 0.9 is pulled for 0.15 of the 1.0 left, giving
// 0.15; the next step gives 0.25 / 0.85, about 0.29. From arrival on the result is 1, which holds
// the particle on the target.
double ParticleSystem::PullFraction(double ageBefore, double dt) const {
    const double pullStart = std::max(ageBefore, attraction.delay);
    const double pulled = ageBefore + dt - pullStart;
    if (pulled <= 0.0) return 0.0;
    const double left = attraction.delay + attraction.travelTime - pullStart;
    if (left - pulled <= kEpsilon) return 1.0;
    return pulled / left;
}

// Cuts the step at cycle ends. With a looping duration of 5, time_ at 4.9 and dt 0.3, the first
// pass covers 4.9 to 5 and the second 0 to 0.2 of the next cycle, with every burst armed again.
void ParticleSystem::AdvanceEmission(double dt) {
    if (!emitting_) return;
    const double duration = std::max(main.duration, kMinDuration);
    double end = time_ + dt;
    for (;;) {
        const double segmentEnd = std::min(end, duration);
        if (emission.enabled) {
            for (std::size_t b = 0; b < emission.bursts.size() && b < burstFired_.size(); ++b) {
                if (!burstFired_[b] && emission.bursts[b].time - kEpsilon <= segmentEnd) {
                    burstFired_[b] = 1;
                    EmitNow(emission.bursts[b].count);
                }
            }
            rateCarry_ += std::max(0.0f, emission.rateOverTime) * (segmentEnd - time_);
            // A rate of 10 over 0.16 s gives 1.6: one particle now and 0.6 carried, then 2.2 and
            // so two in the next step.
            const double due = std::floor(rateCarry_ + kEpsilon);
            rateCarry_ -= due;
            EmitNow(static_cast<int>(due));
        }
        if (end < duration - kEpsilon) {
            time_ = end;
            return;
        }
        if (!main.looping) {
            time_ = duration;
            emitting_ = false;
            return;
        }
        end = std::max(0.0, end - duration);
        time_ = 0.0;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
    }
}

// Particles that find the pool full are dropped for good: AdvanceEmission has already marked the
// burst as fired or taken them off the carry.
void ParticleSystem::EmitNow(int count) {
    const Transform& t = transform();
    const float coneAngle = glm::radians(std::clamp(shape.angle, 0.0f, 180.0f));
    const float scale = main.scaleWithHierarchy ? std::abs(t.lossyScale().x) : 1.0f;
    for (int n = 0; n < count && count_ < static_cast<int>(pool_.size()); ++n) {
        glm::vec3 position(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        switch (shape.type) {
            case ShapeType::Point:
                break;
            case ShapeType::Sphere:
                direction = RandomDirection();
                // Volume grows with the cube of the radius, so the cube root spreads particles
                // evenly: a draw of 0.5 lands at about 0.79 of the radius.
                position = direction * (shape.radius * std::cbrt(Random::value()));
                break;
            case ShapeType::Cone: {
                // Even over the cone's solid angle: the cosine of the tilt is uniform.
                const float cosTilt = 1.0f - Random::value() * (1.0f - std::cos(coneAngle));
                const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
                const float spin = kTwoPi * Random::value();
                direction = {sinTilt * std::cos(spin), sinTilt * std::sin(spin), cosTilt};
                // Even over the disc's area.
                const float r = shape.radius * std::sqrt(Random::value());
                const float around = kTwoPi * Random::value();
                position = {r * std::cos(around), r * std::sin(around), 0.0f};
                break;
            }
        }
        Particle& p = pool_[static_cast<std::size_t>(count_++)];
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * (main.startSpeed.Pick() * scale);
        p.lifetime = main.startLifetime.Pick();
        p.size = main.startSize.Pick() * scale;
        p.color = main.startColor.Pick();
        p.age = 0.0;
    }
}

void ParticleSystem::Kill(int index) {
    pool_[static_cast<std::size_t>(index)] = pool_[static_cast<std::size_t>(count_ - 1)];
    --count_;
}

void ParticleSystem::DeliverCollisions() {
    if (!collision.sendCollisionMessages) return;
    // Indices, not iterators: a receiver may emit, clear or resize this system while it is told.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        SceneObject* hitObject = events_[i].hitObject.Get();
        if (!hitObject) continue;
        bool told = false;
        // Tells each object at its first event only: for hits on A, B, A, object A is told once
        // with a count of 2, B once with 1, and the third event is skipped.
        for (std::size_t j = 0; j < i && !told; ++j) told = events_[j].hitObject.Get() == hitObject;
        if (told) continue;
        Notify(*hitObject, CollisionCount(*hitObject));
        if (IsDestroying()) return;
    }
}

// The component list is read anew on each pass because a receiver may change it, and both objects
// are checked again because it may destroy either. A receiver that throws is logged and the next
// ones are still told.
void ParticleSystem::Notify(SceneObject& hitObject, int particleCount) {
    for (std::size_t c = 0; c < hitObject.components().size(); ++c) {
        if (hitObject.IsDestroying() || IsDestroying()) return;
        Component* component = hitObject.components()[c].get();
        if (!component->IsActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(component);
        if (!receiver) continue;
        try {
            receiver->OnParticleCollision(*this, particleCount);
        } catch (...) {
            Log::CurrentException();
        }
    }
}

}  // namespace engine
