#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"

// A burst of coins flying into the counter: a particle system whose particles are worth `value` coins each.
class CurrencyExplosion : public engine::Component {
    ENGINE_CLASS(CurrencyExplosion)

public:
    // Editor field: coins one particle is worth.
    int value = 1;

    int Value() const { return value; }
    // Emits `count` coins, a little faster than one cycle of the system needs.
    void Init(int count);
    // How many of this burst's particles hit that object in the current step.
    int GetCollisionEvents(const engine::SceneObject& go) const;
    // The system has stopped and holds no coin any more.
    bool Done() const;

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
};
