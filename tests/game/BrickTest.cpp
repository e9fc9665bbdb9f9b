#include <gtest/gtest.h>

#include "base/Events/CentralBus.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/select/Selectable.h"
#include "support/Pile.h"
#include "support/TestWorld.h"

namespace {

struct Bricks : ::testing::Test, testing_support::TestWorld, testing_support::Pile {
    // The first test runs at the end of a brick's first frame.
    void Settle() { Frames(2); }
};

}  // namespace

TEST_F(Bricks, RemovabilityFollowsTopAndSides) {
    // Unit bricks: the test box has half extents 0.4, a cast reaches 0.7 from the centre.
    struct Case {
        const char* what;
        std::vector<glm::vec3> others;  // unit cubes around a unit cube at the origin
        int wallLayer;                  // -1: no wall; else a 1x1x1 block at (0, 1, 0) on that layer
        bool removable;
    } cases[] = {
        {"alone", {}, -1, true},
        {"a brick on top", {{0, 1, 0}}, -1, false},
        {"four sides touching", {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, -1, false},
        {"three sides touching, one free", {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, -1, true},
        {"faces 0.69 from the centre block", {{1.19f, 0, 0}, {-1.19f, 0, 0}, {0, 0, 1.19f}, {0, 0, -1.19f}}, -1, false},
        {"faces 0.71 from the centre do not", {{1.21f, 0, 0}, {-1.21f, 0, 0}, {0, 0, 1.21f}, {0, 0, -1.21f}}, -1, true},
        {"a Default object on top does not block", {}, 0, true},
        {"a Floor object on top does not block", {}, 6, true},
    };
    for (const auto& c : cases) {
        engine::ProcessState::Reset();
        Brick& subject = Add("subject", {0, 0, 0}, {1, 1, 1});
        for (const auto& at : c.others) Add("other", at, {1, 1, 1});
        if (c.wallLayer >= 0) Block({0, 1, 0}, {1, 1, 1}, c.wallLayer);
        Settle();
        EXPECT_EQ(subject.Removable(), c.removable) << c.what;
    }
}

TEST_F(Bricks, SideObjectsBlockOnlyOnDefaultOrBrickLayers) {
    for (int layer : {0, 6, 10}) {
        engine::ProcessState::Reset();
        Brick& subject = Add("subject", {0, 0, 0}, {1, 1, 1});
        for (glm::vec3 at : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
            Block(at, {1, 1, 1}, layer);
        }
        Settle();
        EXPECT_EQ(subject.Removable(), layer == 6) << "side blocks on layer " << layer;
    }
}

TEST_F(Bricks, AFreeBrickShowsItsLookWithoutTheFreeTrigger) {
    Brick& free = Add("free", {0, 0.25f, 0});
    Brick& under = Add("under", {3, 0.25f, 0});
    Add("over", {3, 0.75f, 0});
    Settle();
    ASSERT_TRUE(free.Removable());
    EXPECT_FALSE(under.Removable());
    auto* renderer = free.GetComponentInChildren<engine::MeshRenderer>();
    auto* filter = free.GetComponentInChildren<engine::MeshFilter>();
    EXPECT_TRUE(free.GetComponent<engine::Outline>()->enabled());
    EXPECT_EQ(filter->sharedMesh(), free.removableMesh);
    EXPECT_FALSE(renderer->material().HasMainTexture());
    EXPECT_FALSE(renderer->material().IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(renderer->material().GetFloat("_SpecularHighlights"), 1.0f);
    EXPECT_TRUE(renderer->sharedMaterials().size() == 1);
    EXPECT_EQ(free.GetComponent<engine::Animator>()->TriggerCount("Free"), 0);
    // The shared material of the pile is left as it was.
    auto* underRenderer = under.GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_TRUE(underRenderer->sharedMaterial()->HasMainTexture());
    EXPECT_FALSE(under.GetComponent<engine::Outline>()->enabled());
    EXPECT_EQ(free.Size(), glm::vec3(1, 0.5f, 1));
}

TEST_F(Bricks, ANeighbourFreedByARemovalShowsItAfterTheNextPhysicsStep) {
    Brick& under = Add("under", {0, 0.25f, 0});
    Brick& over = Add("over", {0, 0.75f, 0});
    Brick& far = Add("far", {5, 0.25f, 0});
    Settle();
    ASSERT_FALSE(under.Removable());
    // The top brick leaves (as a taken brick does) and its landing is announced.
    over.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Torvin::Events::CentralBus::Raise(Torvin::Events::SomeBrickRemoved(engine::Ref<Brick>(over)));
    EXPECT_FALSE(under.Removable()) << "not before the next physics step";
    Frames(2);  // two frames of 1/60 s hold a 0.02 s step
    EXPECT_TRUE(under.Removable());
    EXPECT_EQ(under.GetComponent<engine::Animator>()->TriggerCount("Free"), 1);
    EXPECT_TRUE(under.GetComponent<engine::Outline>()->enabled());
    EXPECT_EQ(far.GetComponent<engine::Animator>()->TriggerCount("Free"), 0) << "an unchanged neighbour is untouched";
    EXPECT_EQ(over.GetComponent<engine::Animator>()->TriggerCount("Free"), 0) << "the taken brick does not re-test";
}

TEST_F(Bricks, ABlockedTapPlaysBlockedAndChangesNothing) {
    Brick& under = Add("under", {0, 0.25f, 0});
    Add("over", {0, 0.75f, 0});
    Settle();
    under.GetComponent<engine::Selectable>()->Select(nullptr);
    EXPECT_EQ(under.GetComponent<engine::Animator>()->TriggerCount("Blocked"), 1);
    EXPECT_TRUE(under.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_NE(under.GetComponent<engine::Selectable>(), nullptr);
}

TEST_F(Bricks, SnapOffTipsSixteenDegreesTowardsTheFreeSideWhateverTheFrameTime) {
    for (double frame : {1.0 / 60, 1.0 / 7, 0.3, 0.013}) {
        engine::ProcessState::Reset();
        // Blocked at the back, so the first free side is the right one (+x).
        Brick& b = Add("b", {0, 0.25f, 0}, {2, 0.5f, 1});
        Add("back", {0, 0.25f, -1});
        engine::Runtime::Get().Frame(frame);
        engine::Runtime::Get().Frame(frame);
        auto ref = b.StartRoutine(b.SnapOffCo());
        EXPECT_EQ(b.GetComponent<engine::Selectable>()->IsDestroying(), true);
        EXPECT_FALSE(b.collider->enabled());
        for (int i = 0; i < 200 && !ref.Finished(); ++i) engine::Runtime::Get().Frame(frame);
        for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(frame);
        // About the axis (0, 0, -1) through the right face's pivot (1, 0.25, 0): the top goes towards +x.
        const glm::quat want = glm::angleAxis(glm::radians(16.0f), glm::vec3(0, 0, -1));
        EXPECT_NEAR(std::abs(glm::dot(b.transform().rotation(), want)), 1.0f, 1e-6) << frame;
        const glm::vec3 pivot(1, 0.25f, 0);
        const glm::vec3 expected = pivot + want * (glm::vec3(0, 0.25f, 0) - pivot);
        EXPECT_NEAR(glm::distance(b.transform().position(), expected), 0.0f, 1e-5) << frame;
        EXPECT_GT(b.transform().up().x, 0.0f) << "the top leans to the free side";
    }
}

TEST_F(Bricks, AFreeBrickTappedOutsideAnyLevelIsALoggedFaultNotACrash) {
    Brick& stray = Add("stray", {0, 0.25f, 0});
    Settle();
    stray.GetComponent<engine::Selectable>()->Select(nullptr);
    EXPECT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(stray.GetComponent<engine::Animator>()->TriggerCount("Blocked"), 0);
}

// A landing re-tests only the bricks whose answer can have changed; these are the ones that can, each far
// from the brick whose landing is announced.
TEST_F(Bricks, ALandingReachesEveryBrickWhoseAnswerCanHaveChanged) {
    auto announce = [](Brick& landed) {
        Torvin::Events::CentralBus::Raise(Torvin::Events::SomeBrickRemoved(engine::Ref<Brick>(landed)));
    };
    auto collider = [](Brick& b) { return b.GetComponent<engine::BoxCollider>(); };
    Brick& landed = Add("landed", {-20, 0.25f, 0});
    // Freed by a second brick taken earlier, whose own landing has not come yet.
    Brick& under = Add("under", {0, 0.25f, 0});
    Brick& over = Add("over", {0, 0.75f, 0});
    // Freed by a wall that moves away.
    Brick& walled = Add("walled", {10, 0.25f, 0});
    engine::SceneObject& lid = Block({10, 0.75f, 0}, {1, 0.5f, 1}, 10);
    // Taken off the pile (its collider out of the world) and put down between walls: blocked now.
    Brick& carried = Add("carried", {20, 0.25f, 0});
    // Moved, collider and all, under a brick.
    Brick& moved = Add("moved", {30, 0.25f, 0});
    Add("roof", {40, 0.75f, 0});
    Settle();
    ASSERT_FALSE(under.Removable());
    ASSERT_FALSE(walled.Removable());
    ASSERT_TRUE(carried.Removable());
    ASSERT_TRUE(moved.Removable());

    collider(landed)->SetEnabled(false);
    collider(over)->SetEnabled(false);
    lid.transform().SetPosition({10, 5, 0});
    collider(carried)->SetEnabled(false);
    carried.transform().SetPosition({50, 0.25f, 0});
    // Two over it: its own collider, out of the world, is no longer the one hit every cast makes.
    Block({50, 0.75f, 0}, {1, 0.5f, 1}, 10);
    Block({50, 0.8f, 0}, {1, 0.5f, 1}, 10);
    moved.transform().SetPosition({40, 0.25f, 0});
    Frames(2);
    announce(landed);
    Frames(2);
    EXPECT_TRUE(under.Removable());
    EXPECT_TRUE(walled.Removable());
    EXPECT_FALSE(carried.Removable()) << "a brick off the pile re-tests wherever it is carried";
    EXPECT_FALSE(moved.Removable());
    EXPECT_EQ(under.GetComponent<engine::Animator>()->TriggerCount("Free"), 1);
}
