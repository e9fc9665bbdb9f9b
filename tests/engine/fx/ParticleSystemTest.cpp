/*
 * Steps particle systems at 60 frames per second and checks emission, lifetime, shapes, simulation
 * space, gravity, attraction, collisions and destruction in flight. MakeSystem builds a system
 * that emits nothing until a test sets a rate or bursts or calls Emit; settings are written after
 * the component is added but before the first frame, so a burst at time 0 still fires in that
 * frame. CoinBurst adds a target box whose HitCounter receives the collision reports and compares
 * them with the system's record. Frames act on state shared by the process, so tests that loop
 * over cases call ProcessState::Reset before building the next scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleCollisionReceiver.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Used as a mask bit, 1 << 30, which is the highest bit that still leaves an int positive.
constexpr int kCounterLayer = 30;

// Counts the particles reported to its object and checks each report against the system's own record.
class HitCounter : public Component, public ParticleCollisionReceiver {
    ENGINE_CLASS(HitCounter)

public:
    int calls = 0;
    int hits = 0;
    // Once a report disagrees this stays false, so a test can check it a single time at the end.
    bool consistent = true;
    Ref<ParticleSystem> lastSystem;
    std::function<void(HitCounter&, ParticleSystem&)> onHit;

    void OnParticleCollision(ParticleSystem& system, int particleCount) override {
        ++calls;
        hits += particleCount;
        lastSystem = system;
        // Both queries are made from inside the report, while the system holds this step's events.
        // GetCollisionEvents also fills the buffer that the loop below reads.
        consistent = consistent && system.CollisionCount(sceneObject()) == particleCount &&
                     system.GetCollisionEvents(sceneObject(), events) == particleCount;
        for (const ParticleCollisionEvent& e : events) {
            consistent = consistent && e.hitObject == &sceneObject() && &e.collider->sceneObject() == &sceneObject();
        }
        // Comes last so that a hook that throws or destroys objects cannot lose the report it was
        // called for.
        if (onHit) onHit(*this, system);
    }

private:
    std::vector<ParticleCollisionEvent> events;
};

// A system that lives long and emits nothing unless a test asks it to.
ParticleSystem& MakeSystem(const glm::vec3& at = glm::vec3(0.0f)) {
    Ref<SceneObject> o = SceneObject::Create("fx");
    o->transform().SetPosition(at);
    ParticleSystem& ps = o->AddComponent<ParticleSystem>();
    // Tests that keep this value run for at most 120 frames, or 2 s, so age does not disturb their
    // counts.
    ps.main.startLifetime = 100.0f;
    ps.main.duration = 1.0;
    ps.main.looping = false;
    ps.emission.rateOverTime = 0.0f;
    return ps;
}

// The size is the full edge length about the centre: a box at y = -1 that is 1 high has its top at
// -0.5.
BoxCollider& MakeBox(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    BoxCollider& box = o->AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

}  // namespace

// Frame numbers are totals since the start. At 10 per second a particle is due every 6 frames, so
// 5 frames give none and 6 give one; the cycle ends at frame 60 with 10 particles and, without
// looping, frame 120 still shows 10.
TEST(ParticleSystem, EmitsByRateAndBurstsAsTimeGoesOn) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> setUp;
        std::vector<std::pair<int, int>> framesAndCounts;  // after that many frames at 1/60 s
    } cases[] = {
        {"rate 10/s over a 1 s cycle",
         [](ParticleSystem& ps) { ps.emission.rateOverTime = 10.0f; },
         {{5, 0}, {6, 1}, {30, 5}, {60, 10}, {120, 10}}},
        {"bursts at 0 and 0.5 s",
         [](ParticleSystem& ps) { ps.emission.bursts = {{0.0, 3}, {0.5, 2}}; },
         {{1, 3}, {29, 3}, {30, 5}, {90, 5}}},
        {"a looping cycle fires its burst again",
         [](ParticleSystem& ps) {
             // Frame 60 brings the clock to 1 s, where the next cycle begins, so the burst at 0
             // lifts the count from 4 to 8 in that very frame.
             ps.main.looping = true;
             ps.emission.bursts = {{0.0, 4}};
         },
         {{1, 4}, {59, 4}, {60, 8}, {120, 12}}},
        {"the pool caps what flies",
         [](ParticleSystem& ps) {
             // 100 per second is 1.67 a frame: the first frame gives 5 + 1 = 6 and carries 0.67
             // over, the second would reach 5 + 3 = 8 and is cut to 7.
             ps.main.maxParticles = 7;
             ps.emission.rateOverTime = 100.0f;
             ps.emission.bursts = {{0.0, 5}};
         },
         {{1, 6}, {2, 7}, {60, 7}}},
        {"emission switched off",
         [](ParticleSystem& ps) {
             // The switch has to silence the rate and the burst alike.
             ps.emission.enabled = false;
             ps.emission.rateOverTime = 100.0f;
             ps.emission.bursts = {{0.0, 5}};
         },
         {{60, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::Reset();
        ParticleSystem& ps = MakeSystem();
        c.setUp(ps);
        int frames = 0;
        for (auto [until, count] : c.framesAndCounts) {
            // Steps just the difference to the last check: {5, 0} followed by {6, 1} runs 5 frames
            // and then 1.
            TestWorld().Frames(until - frames);
            frames = until;
            EXPECT_EQ(ps.particleCount(), count) << "after " << frames << " frames";
        }
    }
}

TEST(ParticleSystem, ParticlesDieAtTheirLifetimeAndAFinishedSystemStops) {
    ParticleSystem& ps = MakeSystem();
    ps.main.duration = 0.2;
    ps.main.startLifetime = 0.5f;
    ps.emission.bursts = {{0.0, 5}};
    TestWorld world;
    // Emitted in the first frame at age 0; half a second later they are gone.
    world.Frames(30);
    EXPECT_EQ(ps.particleCount(), 5);
    // Emission ended with the cycle at 0.2 s, but the system counts as playing while its particles
    // live.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // The emitting frame does not age what it emits, so 30 frames make 29 steps. The next step
    // reaches the lifetime of 0.5 s.
    for (const Particle& p : ps.particles()) EXPECT_NEAR(p.age, 29.0 / 60, 1e-9);
    world.Frames(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    // A random lifetime stays within its bounds.
    ps.main.startLifetime = {0.2f, 0.4f};
    // Emit works on a system that has finished. Twelve frames are 0.2 s, the lower bound, so none
    // has gone yet; 25 frames are about 0.417 s, past the upper bound.
    ps.Emit(50);
    world.Frames(12);
    EXPECT_EQ(ps.particleCount(), 50);
    world.Frames(13);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, StopClearEmitAndPlayAgain) {
    ParticleSystem& ps = MakeSystem();
    ps.main.maxParticles = 10;
    ps.emission.rateOverTime = 60.0f;
    ps.emission.bursts = {{0.0, 2}};
    TestWorld world;
    world.Frames(3);
    // Two from the burst and one per frame at 60 per second: 2 + 3.
    EXPECT_EQ(ps.particleCount(), 5);

    ps.Stop();
    // An explicit Stop ends playing at once, even with 5 particles in flight, unlike a cycle that
    // runs out.
    EXPECT_FALSE(ps.isPlaying());
    world.Frames(3);
    EXPECT_EQ(ps.particleCount(), 5) << "stopping ends emission, not the particles";

    // Five are alive and the pool holds 10, so just 5 of the 20 appear, without waiting for a
    // frame.
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 10) << "an emission now, up to the pool's size";
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    world.Frames(1);
    EXPECT_EQ(ps.particleCount(), 3) << "a new cycle arms the burst again";
    ps.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);

    // The rate and burst are still set, so a count above zero would mean that reactivation had
    // started the system in spite of this flag.
    ps.main.playOnAwake = false;
    ps.sceneObject().SetActive(false);
    ps.sceneObject().SetActive(true);
    world.Frames(5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, ShapesPlaceAndAimParticlesInTheSystemsFrame) {
    struct Case {
        ParticleSystem::ShapeType type;
        float radius;
        float angle;
    } cases[] = {
        {ParticleSystem::ShapeType::Point, 1.0f, 25.0f},
        {ParticleSystem::ShapeType::Sphere, 2.0f, 0.0f},
        {ParticleSystem::ShapeType::Cone, 0.5f, 30.0f},
    };
    // The system sits at (1, 2, 3), turned so that its +z is the world's +x.
    const glm::vec3 origin(1, 2, 3);
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The quarter turn makes this (1, 0, 0). A shape that ignored the system's rotation would aim
    // along +z and fail the point and cone checks.
    const glm::vec3 axis = turn * glm::vec3(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ProcessState::Reset();
        ParticleSystem& ps = MakeSystem(origin);
        ps.transform().SetRotation(turn);
        ps.shape.type = c.type;
        ps.shape.radius = c.radius;
        ps.shape.angle = c.angle;
        // A fixed speed of 2 lets the checks below recover the unit direction by halving the
        // velocity.
        ps.main.startSpeed = 2.0f;
        // No frame runs afterwards, so positions and velocities are still those given at emission.
        ps.Emit(200);
        glm::vec3 meanDirection(0.0f);
        for (const Particle& p : ps.particles()) {
            const glm::vec3 offset = p.position - origin;
            const glm::vec3 direction = p.velocity / 2.0f;
            ASSERT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
            meanDirection += direction;
            switch (c.type) {
                case ParticleSystem::ShapeType::Point:
                    // The radius of 1 and angle of 25 set for this case must have no effect on a
                    // point.
                    EXPECT_LT(glm::length(offset), 1e-5f);
                    EXPECT_GT(glm::dot(direction, axis), 0.9999f);
                    break;
                case ParticleSystem::ShapeType::Sphere:
                    EXPECT_LE(glm::length(offset), c.radius + 1e-4f);
                    // Outwards: the direction is the offset's own.
                    EXPECT_GT(glm::dot(direction, glm::normalize(offset)), 0.999f);
                    break;
                case ParticleSystem::ShapeType::Cone:
                    EXPECT_LE(glm::length(offset), c.radius + 1e-4f);
                    EXPECT_NEAR(glm::dot(offset, axis), 0.0f, 1e-4f) << "on the disc across the axis";
                    // At most 30 degrees off the axis means a dot product of at least cos 30 =
                    // 0.866.
                    EXPECT_GE(glm::dot(direction, axis), std::cos(glm::radians(c.angle)) - 1e-4f);
                    break;
            }
        }
        if (c.type == ParticleSystem::ShapeType::Sphere) {
            // Two hundred evenly spread unit vectors average to a length near 1 / sqrt(200) =
            // 0.07, while one common direction would give 1.
            EXPECT_LT(glm::length(meanDirection / 200.0f), 0.2f) << "every way, not one";
        }
    }
}

TEST(ParticleSystem, SimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        ProcessState::Reset();
        ParticleSystem& ps = MakeSystem();
        ps.main.simulationSpace = space;
        ps.shape.type = ParticleSystem::ShapeType::Point;
        ps.main.startSpeed = 1.0f;  // along +z
        // Emitted before the move, at the origin with velocity (0, 0, 1), so the mode alone
        // decides whether the move carries the particle along.
        ps.Emit(1);
        // Moved 2 along x and turned a quarter about y: +z becomes +x.
        ps.transform().SetPositionAndRotation({2, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        TestWorld().Frames(1);
        // Both modes report world-space values, so the same fields can be compared with world
        // positions.
        const Particle& p = ps.particles()[0];
        const float step = 1.0f / 60;
        if (space == ParticleSystem::SimulationSpace::Local) {
            // The particle is carried to (2, 0, 0) and its step of 1/60 now runs along +x, to
            // about (2.0167, 0, 0).
            EXPECT_NEAR(glm::distance(p.position, glm::vec3(2 + step, 0, 0)), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
        } else {
            EXPECT_NEAR(glm::distance(p.position, glm::vec3(0, 0, step)), 0.0f, 1e-5f);
        }
    }
}

TEST(ParticleSystem, GravityModifierScalesThePhysicsGravity) {
    ParticleSystem& ps = MakeSystem();
    ps.main.startSpeed = 0.0f;
    ps.main.gravityModifier = 0.5f;
    ps.Emit(1);
    TestWorld().Frames(60);
    // One second at 9.81 * 0.5 gives 4.905 downwards. The fall is about 0.5 * 4.905 = 2.45, so the
    // bound of -2 leaves room for stepping error.
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(ps.particles()[0].position.y, -2.0f);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    auto run = [](std::uint32_t seed) {
        ProcessState::Reset();
        // Seeded after Reset and before the system exists, so whatever it draws comes from a known
        // state.
        Random::InitState(seed);
        ParticleSystem& ps = MakeSystem();
        ps.shape.type = ParticleSystem::ShapeType::Sphere;
        ps.main.startSpeed = {1.0f, 3.0f};
        ps.main.startSize = {0.1f, 0.2f};
        ps.main.startColor = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
        ps.main.gravityModifier = 1.0f;
        ps.emission.rateOverTime = 30.0f;
        TestWorld().Frames(30);
        std::vector<float> values;
        for (const Particle& p : ps.particles()) {
            values.insert(values.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r});
        }
        return values;
    };
    const std::vector<float> first = run(7);
    // 30 per second over 30 frames is 15 particles, with five values each. The comparisons below
    // are exact, so even a rounding difference between runs would fail.
    EXPECT_EQ(first.size(), 15u * 5);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

namespace {

// A coin burst: emitted around the origin, attracted into a small box on the counter layer.
struct CoinBurst {
    ParticleSystem* system;
    BoxCollider* target;
    HitCounter* counter;

    // A coin needs at most 0.3 + 0.8 = 1.1 s to arrive and lives for 3 s, so one that is gone soon
    // after arrival was killed by its collision, not by age.
    static CoinBurst Make(int coins) {
        ParticleSystem& ps = MakeSystem();
        ps.main.duration = 0.1;
        ps.main.startLifetime = 3.0f;
        ps.main.startSpeed = {2.0f, 4.0f};
        ps.main.startSize = 0.1f;
        ps.main.gravityModifier = 0.5f;
        // Exactly the burst's size; a smaller pool would cut the burst and with it the expected
        // hits.
        ps.main.maxParticles = coins;
        ps.shape.type = ParticleSystem::ShapeType::Sphere;
        ps.shape.radius = 0.2f;
        ps.emission.bursts = {{0.0, coins}};
        BoxCollider& target = MakeBox("counter", {6, 2, 0}, glm::vec3(0.4f), kCounterLayer);
        ps.attraction.target = target.transform();
        ps.attraction.delay = 0.3;
        ps.attraction.travelTime = 0.8;
        ps.collision.enabled = true;
        // With a single bit set, colliders on other layers do not stop the coins.
        ps.collision.collidesWith = 1 << kCounterLayer;
        // These are plain pointers that dangle once their objects are destroyed, so a test that
        // destroys them has to keep a Ref for later checks.
        return {&ps, &target, &target.sceneObject().AddComponent<HitCounter>()};
    }
};

}  // namespace

TEST(ParticleSystem, AnAttractedBurstHitsItsMovingTargetOnceForEveryParticle) {
    CoinBurst burst = CoinBurst::Make(20);
    // A wall across the way, on a layer the burst does not collide with.
    BoxCollider& wall = MakeBox("wall", {3, 1, 0}, {0.5f, 8, 8}, 0);
    HitCounter& wallCounter = wall.sceneObject().AddComponent<HitCounter>();
    TestWorld world;
    world.Frames(1);
    EXPECT_EQ(burst.system->particleCount(), 20);
    // Emitted at age 0 in the first frame; every coin is in by age 0.3 + 0.8, while the target keeps moving.
    for (int frame = 1; frame < 67; ++frame) {
        // Over 66 frames the box moves 0.66 up and 1.32 along z, far beyond its half size of 0.2,
        // so coins aimed at its first position would miss.
        burst.target->transform().Translate({0, 0.01f, 0.02f});
        world.Frames(1);
    }
    // Hits are compared rather than calls, since one report can cover several coins that arrive in
    // the same step.
    EXPECT_EQ(burst.counter->hits, 20);
    EXPECT_TRUE(burst.counter->consistent);
    EXPECT_EQ(burst.counter->lastSystem, burst.system);
    EXPECT_EQ(burst.system->particleCount(), 0);
    EXPECT_FALSE(burst.system->isPlaying());
    EXPECT_EQ(wallCounter.calls, 0);

    world.Frames(30);
    EXPECT_EQ(burst.counter->hits, 20) << "no hit is told twice";
    EXPECT_TRUE(burst.system->collisionEvents().empty());
}

TEST(ParticleSystem, CollisionsOutsideTheMaskOrWithCollisionsOffAreNotReported) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> change;
    } cases[] = {
        {"target layer outside the mask", [](ParticleSystem& ps) { ps.collision.collidesWith = ~(1 << kCounterLayer); }},
        {"collisions off", [](ParticleSystem& ps) { ps.collision.enabled = false; }},
        {"messages off", [](ParticleSystem& ps) { ps.collision.sendCollisionMessages = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::Reset();
        CoinBurst burst = CoinBurst::Make(10);
        c.change(*burst.system);
        // 90 frames are 1.5 s, after the last arrival at 1.1 s and before the coins' 3 s are up.
        TestWorld().Frames(90);
        EXPECT_EQ(burst.counter->calls, 0);
        // Without a kill, the coins reach the target and stay on it.
        if (!burst.system->collision.sendCollisionMessages) {
            // Turning messages off silences the receiver but leaves the collision itself working,
            // so the coins are still killed.
            EXPECT_EQ(burst.system->particleCount(), 0);
        } else {
            EXPECT_EQ(burst.system->particleCount(), 10);
            for (const Particle& p : burst.system->particles()) {
                EXPECT_LT(glm::distance(p.position, burst.target->transform().position()), 1e-4f);
            }
        }
    }
}

TEST(ParticleSystem, APointParticleBouncesOffAFloorInsteadOfPassingThrough) {
    BoxCollider& floor = MakeBox("floor", {0, -1, 0}, {10, 1, 10}, 6);
    ParticleSystem& ps = MakeSystem();
    ps.shape.type = ParticleSystem::ShapeType::Point;
    ps.main.startSpeed = 0.0f;
    ps.main.gravityModifier = 3.0f;
    ps.collision.enabled = true;
    // The loop reads particles()[0] after each frame, so the particle has to survive its hits.
    ps.collision.killOnCollision = false;
    // With no radius the centre itself may come down to the floor's top at -0.5, the limit
    // asserted below.
    ps.collision.radiusScale = 0.0f;
    // Half the speed gives a quarter of the height: a fall of 0.5 rebounds by about 0.125, to y =
    // -0.375, inside the bounds checked at the end.
    ps.collision.bounce = 0.5f;
    HitCounter& hits = floor.sceneObject().AddComponent<HitCounter>();
    ps.Emit(1);
    // Starts below the floor's top, so the first position after a hit replaces it.
    float highestAfterFirstHit = -1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        TestWorld().Frames(1);
        ASSERT_GE(ps.particles()[0].position.y, -0.5f - 1e-4f) << "frame " << frame;
        if (hits.hits > 0) highestAfterFirstHit = std::max(highestAfterFirstHit, ps.particles()[0].position.y);
    }
    EXPECT_GE(hits.hits, 2);
    EXPECT_TRUE(hits.consistent);
    // It came back up, but not as high as it fell from.
    EXPECT_GT(highestAfterFirstHit, -0.45f);
    EXPECT_LT(highestAfterFirstHit, -0.1f);
}

TEST(ParticleSystem, DestroyingTheSystemOrTheTargetMidFlightIsSafe) {
    struct Case {
        const char* name;
        bool destroySystem;       // between frames, mid-flight
        bool destroyTarget;       // between frames, mid-flight
        bool systemDiesOnHit;     // the receiver destroys the system in its first report
        bool targetDiesOnHit;     // the receiver destroys its own object in its first report
    } cases[] = {
        {"system destroyed", true, false, false, false},
        {"target destroyed", false, true, false, false},
        {"system destroyed by the receiver", false, false, true, false},
        {"target destroyed by its receiver", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::Reset();
        CoinBurst burst = CoinBurst::Make(30);
        // Spread the arrivals so that the coins do not all come in the same step.
        burst.system->main.startLifetime = 5.0f;
        burst.system->attraction.delay = 0.0;
        burst.system->attraction.travelTime = 0.6;
        burst.system->main.duration = 0.5;
        burst.system->emission.bursts = {};
        // One coin per frame for 0.5 s makes 30. The first is due at frame 37 and the last at
        // frame 66, so frame 45 finds some arrived and others in flight.
        burst.system->emission.rateOverTime = 60.0f;
        // A Ref tests false once its object is destroyed, which the plain pointers in burst cannot
        // show.
        Ref<ParticleSystem> system = *burst.system;
        Ref<HitCounter> counter = *burst.counter;
        int callsAtFirstHit = -1;
        counter->onHit = [&](HitCounter& self, ParticleSystem& hitter) {
            // Later reports must not destroy again or overwrite the recorded call number.
            if (callsAtFirstHit >= 0) return;
            callsAtFirstHit = self.calls;
            if (c.systemDiesOnHit) Destroy(hitter.sceneObject());
            if (c.targetDiesOnHit) Destroy(self.sceneObject());
        };
        TestWorld world;
        // Coins are emitted in the first 30 frames and arrive 36 frames after their emission.
        world.Frames(45);
        // The receiver may already have destroyed itself here, so the counter is tested before it
        // is read.
        const int callsBefore = counter ? counter->calls : 0;
        if (c.destroySystem || c.destroyTarget) {
            // Guards the premise: without coins in the air and earlier hits, the destruction would
            // not be mid-flight.
            ASSERT_GT(system->particleCount(), 0);
            ASSERT_GT(callsBefore, 0);
        } else {
            ASSERT_EQ(callsAtFirstHit, 1);
        }
        if (c.destroySystem) Destroy(system->sceneObject());
        if (c.destroyTarget) Destroy(burst.target->sceneObject());
        // Two seconds are well past the last arrival, so a report made after the destruction would
        // show in the counts.
        world.Frames(120);
        if (c.destroySystem) {
            EXPECT_FALSE(system);
        }
        if (c.destroyTarget || c.targetDiesOnHit) {
            EXPECT_FALSE(counter);
        } else {
            const int calls = counter->calls;
            if (c.systemDiesOnHit) {
                // Even coins that touch the box later must not be reported once the first report
                // has destroyed their system.
                EXPECT_EQ(calls, 1);
            } else {
                EXPECT_EQ(calls, callsBefore);
            }
        }
        if (c.destroyTarget) {
            // The coins fly on freely and die of age.
            ASSERT_TRUE(system);
            // At frame 165 the oldest coin is about 2.7 s old, short of its 5 s. The 300 frames
            // that follow reach 7.75 s, past the 5.5 s at which the last one expires.
            EXPECT_GT(system->particleCount(), 0);
            world.Frames(300);
            EXPECT_EQ(system->particleCount(), 0);
        }
        EXPECT_TRUE(TestWorld::Exceptions().empty());
    }
}

TEST(ParticleSystem, AReceiversFailureIsLoggedAndTheOthersAreStillTold) {
    CoinBurst burst = CoinBurst::Make(5);
    burst.counter->onHit = [](HitCounter&, ParticleSystem&) { throw std::runtime_error("counter broke"); };
    // Sits on the same object as the failing counter, so each hit has to be told to both.
    HitCounter& second = burst.target->sceneObject().AddComponent<HitCounter>();
    TestWorld().Frames(90);
    EXPECT_EQ(second.hits, 5);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "counter broke"));
}
