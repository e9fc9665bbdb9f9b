#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/SimState.h"
#include "e2e/EngineGame.h"
#include "game/Lorry.h"
#include "game/LorryBrickStackAcross.h"
#include "game/LorryBrickStackFillPlus.h"
#include "game/LorryBrickStackThree.h"

using namespace e2e;

namespace {

struct Landing {
    const char* brick;
    int lorry;  // serial of the lorry it lands on
    glm::vec3 local;  // its place in the lorry's stack
    bool turned;  // a quarter turn about the stack's up
};

struct RuleCase {
    const char* name;
    StackRule stackRule;
    std::vector<Landing> landings;
};

class StackRuleOption : public ::testing::TestWithParam<RuleCase>, public EngineGame {};

template <class Layout>
bool Is(const LorryBrickStack* stack) {
    return dynamic_cast<const Layout*>(stack) != nullptr;
}

}  // namespace

TEST_P(StackRuleOption, TheOptionChoosesTheLayoutEveryLorryLoadsBy) {
    const RuleCase& c = GetParam();
    // Two bricks of length 2 and one of length 1, tapped in that order.
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("L1", "red", {-3, 0.25f, 0}, {2, 0.5f, 1}),
                                                     BrickEntry("L2", "red", {0, 0.25f, 0}, {2, 0.5f, 1}),
                                                     BrickEntry("S1", "red", {3, 0.25f, 0})}),
                                        json::array({LaneEntry({{-3, 0, -6}})})));
    content::GameOptions options;
    options.stackRule = c.stackRule;
    ASSERT_TRUE(Start(options));

    for (const Landing& expected : c.landings) {
        Brick& brick = BrickNamed(expected.brick);
        Tap(brick);
        Step(2.0);  // landed, and a full lorry replaced
        SCOPED_TRACE(expected.brick);
        const auto* stack = brick.transform().parent()->sceneObject().GetComponent<LorryBrickStack>();
        ASSERT_NE(stack, nullptr) << "not on a lorry";
        const bool rightLayout = c.stackRule == StackRule::Three    ? Is<LorryBrickStackThree>(stack)
                                 : c.stackRule == StackRule::Across ? Is<LorryBrickStackAcross>(stack)
                                                                    : Is<LorryBrickStackFillPlus>(stack);
        EXPECT_TRUE(rightLayout);
        EXPECT_EQ(brickhaul::LorryId(*stack->GetComponentInParent<Lorry>(true)), "lorry-" + std::to_string(expected.lorry));
        const glm::vec3 local = brick.transform().localPosition();
        EXPECT_NEAR(local.x, expected.local.x, 1e-4f);
        EXPECT_NEAR(local.y, expected.local.y, 1e-4f);
        EXPECT_NEAR(local.z, expected.local.z, 1e-4f);
        const glm::quat turn = expected.turned ? glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
        EXPECT_GT(std::abs(glm::dot(brick.transform().localRotation(), turn)), 0.9999f);
    }
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_TRUE(Exceptions().empty()) << Exceptions()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StackRuleOption,
    ::testing::Values(
        // Rows of 3 in layers: the second 2 does not fit beside the first and goes up; the 1 fits below.
        RuleCase{"Three",
                 StackRule::Three,
                 {{"L1", 1, {-1, 0, 0}, false}, {"L2", 1, {-1, 0.5f, 0}, false}, {"S1", 1, {-2.5f, 0, 0}, false}}},
        // One unit of row per brick, turned across the bed.
        RuleCase{"Across",
                 StackRule::Across,
                 {{"L1", 1, {-0.5f, 0, 0}, true}, {"L2", 1, {-1.5f, 0, 0}, true}, {"S1", 1, {-2.5f, 0, 0}, true}}},
        // End to end: 2 + 2 overshoots 3 and fills the lorry, so the 1 starts the next one.
        RuleCase{"FillPlus",
                 StackRule::FillPlus,
                 {{"L1", 1, {-1, 0, 0}, false}, {"L2", 1, {-3, 0, 0}, false}, {"S1", 2, {-0.5f, 0, 0}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });
