#include <gtest/gtest.h>

#include "base/Ui/UiManager.h"
#include "e2e/EngineGame.h"
#include "engine/fx/ParticleCollisionReceiver.h"
#include "engine/fx/ParticleSystem.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "game/Ui/CurrencyCounterOverlay.h"

using namespace e2e;

namespace {

// Sits beside the counter and notes, for every report of coins hitting it, how many hit and what the counter
// showed once it had heard of them.
class HitWatch : public engine::Component, public engine::ParticleCollisionReceiver {
    ENGINE_CLASS(HitWatch)

public:
    engine::Ref<CurrencyCounter> counter;
    std::vector<std::pair<int, int>> reports;  // coins that hit, display after

    void OnParticleCollision(engine::ParticleSystem& system, int) override {
        if (!system.GetComponent<CurrencyExplosion>()) return;
        reports.emplace_back(system.CollisionCount(sceneObject()), counter->CachedCoins());
    }
};

struct Coins : ::testing::TestWithParam<int>, EngineGame {};

}  // namespace

TEST_P(Coins, ABurstOfFiveRaisesTheCounterByOnePerCoinThatHitsAndEndsOnTheGivenTotal) {
    const int total = GetParam();
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    scratch.WriteSave(1, 10);
    ASSERT_TRUE(Start());
    auto overlay = Torvin::Base::UiManager::Instance()->GetOverlay<CurrencyCounterOverlay>();
    ASSERT_TRUE(overlay);
    CurrencyCounter& counter = *overlay->counter;
    ASSERT_EQ(counter.CachedCoins(), 10);
    auto& watch = counter.sceneObject().AddComponent<HitWatch>();
    watch.counter = engine::Ref<CurrencyCounter>(counter);

    // As a departing lorry does: from the lorry, five coins, the main camera.
    const glm::vec3 lorry = CurrentLevel().Lanes().at(0)->GetLorrys().at(0)->transform().position();
    overlay->RewardCoins(lorry, 5, total, nullptr);
    ASSERT_TRUE(counter.IsCounting());
    for (int i = 0; i < 300 && counter.IsCounting(); ++i) Frames(1);
    ASSERT_FALSE(counter.IsCounting()) << "the count never ended";

    int hits = 0;
    for (const auto& [n, shown] : watch.reports) {
        hits += n;
        EXPECT_EQ(shown, 10 + hits) << "one more per coin, as it hits";
    }
    EXPECT_EQ(hits, 5) << "every coin reaches the counter";
    EXPECT_EQ(counter.CachedCoins(), total);
    EXPECT_EQ(counter.text->text(), std::to_string(total));
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_TRUE(Exceptions().empty()) << Exceptions()[0];
}

// The total a reward names wins over what the coins added: the display ends on it either way.
INSTANTIATE_TEST_SUITE_P(Totals, Coins, ::testing::Values(15, 21));
