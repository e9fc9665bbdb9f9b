/*
 * Sizes one coin burst and reports on it; Init must run first, because the other methods use the
 * particle system it finds.
 */
#include "game/Ui/CurrencyExplosion.h"

void CurrencyExplosion::Init(int count) {
    particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    // With 10 coins and a 2-second duration, this is 6 a second.
    particleSystem->emission.rateOverTime =
        static_cast<float>(count + 2) / static_cast<float>(particleSystem->main.duration);
    particleSystem->main.maxParticles = count;
}

int CurrencyExplosion::GetCollisionEvents(const engine::SceneObject& go) const {
    return particleSystem->CollisionCount(go);
}

bool CurrencyExplosion::Done() const { return !particleSystem->isPlaying() && particleSystem->particleCount() == 0; }
