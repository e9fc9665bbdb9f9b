/*
 * Loads real lorries with real bricks and checks the three stack layouts: where bricks lie, when a
 * lorry is full, which colours it takes and when its load has failed. MakeLorry sets the stack
 * rule and builds a lorry, Fresh makes a brick, and Land puts it through the landing calls in the
 * order the lorry needs. The last test sends bricks without landing them and compares the lorry
 * step by step with LorryLayoutHelper working on a plain LorryLoad.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/LorryFab.h"
#include "base/Events/CentralBus.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "game/LorryBrickStackAcross.h"
#include "game/LorryBrickStackFillPlus.h"
#include "game/LorryBrickStackThree.h"
#include "game/LorryLayoutHelper.h"
#include "game/Main.h"
#include "game/Variables.h"
#include "support/Pile.h"
#include "support/TestWorld.h"

namespace {

using Rule = LorryVars::StackRule;

// Real lorries from the game's template, loaded with real bricks the way the level lands them: at the
// lorry's world pose for the brick, then added and placed.
struct Lorries : ::testing::Test, testing_support::TestWorld, testing_support::Pile {
    // One tuning object serves the whole test: Main is given it once, and MakeLorry changes its
    // stack rule before each new lorry.
    std::shared_ptr<Variables> variables = engine::DataAsset::Create<Variables>("Variables");

    Lorry& MakeLorry(Rule rule, glm::vec3 at = {-3, 0, -6}, float stackTurn = 0) {
        variables->lorry.stackRule = rule;
        // Main is made with the first lorry and then reused. Later lorries still get their own
        // layout, since the rule is changed in the Variables object Main already has.
        if (!Main::Instance()) {
            auto o = engine::SceneObject::Create("Main");
            o->AddComponent<Torvin::Base::GameModeController>();
            o->AddComponent<Main>().variables = variables;
            engine::Log::Clear();
        }
        auto lorry = engine::Instantiate(content::LorryFab(), at, glm::quat(1, 0, 0, 0));
        // Only the stack object is turned, not the lorry, so a test can tell the stack's rotation
        // from the lorry's own. The frame that follows lets the new objects start before the test
        // uses them.
        lorry->brickStackGO->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(stackTurn), glm::vec3(0, 1, 0)));
        Frames(1);
        return *lorry;
    }

    // Lands a brick from the pile on the lorry; returns the pose it landed at.
    glm::mat4 Land(Lorry& lorry, Brick& brick) {
        // The pose has to be asked for before AddBrick, while the brick is not yet part of the
        // load. Acceptance is not checked here, so a test can also land a brick the lorry would
        // refuse.
        const glm::mat4 pose = lorry.GetWorldMatrixForBrick(brick);
        // Column 3 of the matrix holds the position and its upper 3x3 part the rotation. quat_cast
        // needs that part to be free of scale.
        brick.transform().SetPositionAndRotation(glm::vec3(pose[3]), glm::quat_cast(glm::mat3(pose)));
        brick.LandedOnLorry();
        lorry.AddBrick(brick);
        lorry.BrickPlaced(brick);
        return pose;
    }

    // The counter is static and runs on across tests, so brick names do not repeat within a run.
    // Bricks wait 4 units apart, more than the longest one used here (3), and so do not touch
    // before they land.
    Brick& Fresh(float length, glm::vec4 color) {
        static int n = 0;
        std::string name = "b";  // appended: g++ 12 at -O3 warns falsely about "b" + std::to_string(n)
        name += std::to_string(n);
        Brick& b = Add(name, {20.0f + 4.0f * static_cast<float>(n), 0.25f, 20}, {length, 0.5f, 1},
                       0, color);
        ++n;
        Frames(1);  // its size is read on its first frame
        return b;
    }

    // Gives the brick's position in the stack's own space, so expected values do not depend on
    // where the lorry stands or how its stack is turned.
    static glm::vec3 Local(Lorry& lorry, Brick& b) { return lorry.BrickStack()->transform().InverseTransformPoint(b.transform().position()); }
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

}  // namespace

TEST_F(Lorries, TheTuningChoosesTheLayout) {
    // dynamic_cast gives null for another layout class, so each line proves the concrete type that
    // the rule selected.
    EXPECT_NE(dynamic_cast<LorryBrickStackThree*>(MakeLorry(Rule::Three).BrickStack().Get()), nullptr);
    EXPECT_NE(dynamic_cast<LorryBrickStackAcross*>(MakeLorry(Rule::Across).BrickStack().Get()), nullptr);
    Lorry& fill = MakeLorry(Rule::FillPlus);
    EXPECT_NE(dynamic_cast<LorryBrickStackFillPlus*>(fill.BrickStack().Get()), nullptr);
    EXPECT_EQ(&fill.BrickStack()->sceneObject(), fill.brickStackGO.Get());
}

TEST_F(Lorries, ThreeFillsTheLowestLayerWithRoomAndIsFullAtThree) {
    Lorry& lorry = MakeLorry(Rule::Three);
    Brick& a = Fresh(2, red);
    Brick& b = Fresh(2, red);
    Brick& c = Fresh(1, red);
    EXPECT_TRUE(lorry.AcceptsBrick(a));
    EXPECT_FALSE(lorry.HasBricksOfColor(red));
    Land(lorry, a);
    Land(lorry, b);
    EXPECT_FALSE(lorry.IsFull());
    Land(lorry, c);
    // A brick's centre lies half its length past what the layer already holds, counted towards
    // negative x. The first 2-long brick covers 0 to -2, centre -1; the 1-long one then covers -2
    // to -3, centre -2.5.
    ExpectNear(Local(lorry, a), {-1, 0, 0}, "2-long first");
    ExpectNear(Local(lorry, b), {-1, 0.5f, 0}, "2 + 2 exceeds 3: a new layer");
    ExpectNear(Local(lorry, c), {-2.5f, 0, 0}, "1 + 2 fits: back in layer 0");
    // Both layers are still there, and three landed bricks make the lorry full although layer 1
    // holds a length of only 2.
    EXPECT_EQ(lorry.BrickStack()->Layers().size(), 2u);
    EXPECT_TRUE(lorry.IsFull());
    EXPECT_FALSE(lorry.AcceptsBrick(Fresh(1, red))) << "full";
    EXPECT_TRUE(lorry.HasBricksOfColor(red)) << "still carries the colour";
    EXPECT_FALSE(lorry.IsFailed());
    // The bricks are children of the stack and lie where they landed.
    EXPECT_EQ(a.transform().parent(), &lorry.BrickStack()->transform());
}

TEST_F(Lorries, AcrossTurnsLongBricksAndAStackTurnedNinetyDegreesTurnsTheRow) {
    // The second round turns the stack by 90 degrees: the row must follow the stack, and each
    // brick must keep its quarter turn relative to it.
    for (float turn : {0.0f, 90.0f}) {
        Lorry& lorry = MakeLorry(Rule::Across, {-3, 0, -6}, turn);
        const glm::quat stack = lorry.brickStackGO->transform().rotation();
        for (int i = 0; i < 3; ++i) {
            Brick& b = Fresh(2, blue);
            const glm::mat4 pose = Land(lorry, b);
            // Turned bricks lie side by side along the row and take up their width of 1 each, not
            // their length of 2, so the centres are at -0.5, -1.5 and -2.5.
            const glm::vec3 local(-0.5f - static_cast<float>(i), 0, 0);
            ExpectNear(glm::vec3(pose[3]), lorry.brickStackGO->transform().TransformPoint(local),
                       "row position, stack turned " + std::to_string(turn));
            const glm::quat want = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * stack;
            // A quaternion and its negative describe the same rotation, so the absolute dot
            // product is compared with 1.
            EXPECT_NEAR(std::abs(glm::dot(glm::quat_cast(glm::mat3(pose)), want)), 1.0f, 1e-5);
        }
        EXPECT_TRUE(lorry.IsFull());
    }
    Lorry& lorry = MakeLorry(Rule::Across);
    // This brick is shorter than its width of 1. The stack is not turned here, so an unturned
    // brick has the identity rotation.
    const glm::mat4 shortPose = lorry.GetWorldMatrixForBrick(Fresh(0.8f, blue));
    EXPECT_NEAR(std::abs(glm::dot(glm::quat_cast(glm::mat3(shortPose)), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6)
        << "0.8 long is not turned";
}

TEST_F(Lorries, FillPlusIsFullFromALengthOfThreeWithTiesToEven) {
    struct Case {
        std::vector<float> lengths;
        // The lengths are summed and rounded before the comparison with 3. 1.5 + 1.0 is 2.5, a tie
        // that goes to the even 2, so the lorry is not full; rounding halves up would give 3 and
        // fill it. 2 + 2 overshoots to 4 and counts as full.
        bool full;
    } cases[] = {{{1, 1}, false}, {{1, 1, 1}, true}, {{3}, true}, {{2, 2}, true}, {{1.5f, 1.0f}, false}};
    for (const auto& c : cases) {
        Lorry& lorry = MakeLorry(Rule::FillPlus);
        for (float l : c.lengths) Land(lorry, Fresh(l, green));
        EXPECT_EQ(lorry.IsFull(), c.full) << c.lengths.size() << " bricks, first " << c.lengths[0];
    }
}

TEST_F(Lorries, AnotherColourTurnsTheBodyAndFailsAOneLayerStack) {
    Lorry& lorry = MakeLorry(Rule::FillPlus);
    const glm::vec4 bedBefore = lorry.bed->sharedMaterial()->color();
    Land(lorry, Fresh(1, red));
    EXPECT_EQ(lorry.lorry->material().color(), red);
    EXPECT_FALSE(lorry.IsFailed());
    Brick& odd = Fresh(1, blue);
    // The lorry refuses the blue brick, yet Land adds it all the same. That is how the test gets a
    // mixed stack.
    EXPECT_FALSE(lorry.AcceptsBrick(odd));
    Land(lorry, odd);
    EXPECT_EQ(lorry.lorry->material().color(), blue) << "the body takes the last brick's colour";
    EXPECT_EQ(lorry.BrickStack()->StackColor(), red) << "the stack keeps its first colour";
    EXPECT_TRUE(lorry.IsFailed());
    // The bed is read through its shared material, which must keep its colour while the body is
    // recoloured.
    EXPECT_EQ(lorry.bed->sharedMaterial()->color(), bedBefore);
    // One trigger for each landed brick, the one of the wrong colour included.
    EXPECT_EQ(lorry.animator->TriggerCount("Drop"), 2);
    // Another lorry of the same template keeps its own colour.
    Lorry& other = MakeLorry(Rule::FillPlus, {-3, 0, -9});
    // Recolouring the body must not reach the material that lorries of this template have in
    // common.
    EXPECT_NE(other.lorry->material().color(), blue);
}

TEST_F(Lorries, ThreeFailsOnlyWhenEveryLayerIsMixed) {
    Lorry& lorry = MakeLorry(Rule::Three);
    Land(lorry, Fresh(2, red));   // layer 0: red
    Land(lorry, Fresh(2, blue));  // layer 1: blue (2 + 2 > 3)
    EXPECT_FALSE(lorry.IsFailed()) << "layer 0 is all of the stack colour";
    // Layer 0 holds 2, so a length of 1 just fits (2 + 1 = 3) and goes there rather than on the
    // blue layer. The stack colour is still red from the first brick, so now neither layer is
    // purely of that colour.
    Land(lorry, Fresh(1, blue));  // layer 0 becomes mixed
    EXPECT_TRUE(lorry.IsFailed());
}

TEST_F(Lorries, LandedBricksOverlapNoNeighbourInAnyLayout) {
    for (Rule rule : {Rule::Three, Rule::Across, Rule::FillPlus}) {
        Lorry& lorry = MakeLorry(rule);
        std::vector<Brick*> landed;
        // With a layer length of 3, Three puts the first brick alone in layer 0 and the other two
        // together in layer 1 (1 + 2 = 3), so neighbours in a row and across layers are both
        // covered.
        for (float l : {3.0f, 1.0f, 2.0f}) {
            Brick& b = Fresh(l, red);
            Land(lorry, b);
            landed.push_back(&b);
        }
        for (std::size_t i = 0; i < landed.size(); ++i) {
            // Starting at i + 1 checks each pair once and never a brick against itself.
            for (std::size_t j = i + 1; j < landed.size(); ++j) {
                auto bi = landed[i]->collider->worldBox();
                auto bj = landed[j]->collider->worldBox();
                // Shrink a hair: bricks that merely touch do not overlap.
                bi.halfExtents -= glm::vec3(1e-3f);
                EXPECT_FALSE(engine::BoxIntersection::Overlap(bi, bj)) << "layout " << static_cast<int>(rule) << " bricks " << i << ", " << j;
            }
        }
    }
}

TEST_F(Lorries, StackWithNoLayersIsFailedAndNotFull) {
    Lorry& lorry = MakeLorry(Rule::Three);
    // No layer of the stack colour exists, so an empty lorry counts as failed. Callers that ask
    // before the first brick lands must allow for this.
    EXPECT_TRUE(lorry.IsFailed());
    EXPECT_FALSE(lorry.IsFull());
    // A stack without bricks carries no colour, not even the all-zero one.
    EXPECT_FALSE(lorry.HasBricksOfColor(glm::vec4(0.0f)));
}

TEST_F(Lorries, APlainLoadPlacesAndJudgesBricksOnTheirWayAsTheLorryDoes) {
    struct Sent {
        float length;
        glm::vec4 color;
    };
    // The mix covers a layer that overflows (2 + 2), a brick of another colour, and a last red
    // brick sent after the colours are mixed.
    const std::vector<Sent> sends = {{2, red}, {2, red}, {1, blue}, {1, red}};
    for (Rule rule : {Rule::Three, Rule::Across, Rule::FillPlus}) {
        Lorry& lorry = MakeLorry(rule);
        LorryLoad load;
        for (std::size_t i = 0; i < sends.size(); ++i) {
            const std::string what = "layout " + std::to_string(static_cast<int>(rule)) + ", send " + std::to_string(i);
            Brick& b = Fresh(sends[i].length, sends[i].color);
            // The three questions are put before the brick is sent, so both sides answer for the
            // same earlier sends.
            EXPECT_EQ(lorry.IsFull(), LorryLayoutHelper::IsFull(rule, load)) << what;
            EXPECT_EQ(lorry.AcceptsBrick(b), LorryLayoutHelper::Accepts(rule, load, b.Color())) << what;
            EXPECT_EQ(lorry.HasBricksOfColor(b.Color()), load.HasColor(b.Color())) << what;
            // Place works out the pose from the load as it stands, so it must run before Load
            // records the brick. Otherwise the brick would be counted as its own neighbour.
            const glm::mat4 planned = LorryLayoutHelper::Place(rule, load, b.Size());
            lorry.BrickSent(b);
            LorryLayoutHelper::Load(rule, load, b.Size(), b.Color());
            // Asked after BrickSent, this is the place the stack holds for a brick still on its
            // way, and it must match the plan made before sending.
            const glm::mat4 reserved = lorry.BrickStack()->GetLocalPosition(b);
            ExpectNear(glm::vec3(reserved[3]), glm::vec3(planned[3]), what);
            EXPECT_NEAR(std::abs(glm::dot(glm::quat_cast(glm::mat3(reserved)), glm::quat_cast(glm::mat3(planned)))),
                        1.0f, 1e-6)
                << what;
        }
        // Sent bricks take part in planning but form no layers until they land, so the lorry is
        // not loaded full either.
        EXPECT_TRUE(lorry.BrickStack()->Layers().empty()) << "nothing has landed";
        EXPECT_FALSE(lorry.IsLoadedFull());
    }
}
