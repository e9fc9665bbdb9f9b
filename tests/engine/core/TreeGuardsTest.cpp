// What the object model does when hooks change the tree the runtime is walking, and its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Template.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Runs a piece of test code from one of its hooks.
class Hook : public Component {
    ENGINE_CLASS(Hook)
public:
    // Either may stay empty. In a template's builder onCreate can be set after AddComponent,
    // because nothing wakes until the builder has returned. Tests capture locals by reference, so
    // those have to outlive the frame in which the hook runs.
    std::function<void(Hook&)> onCreate, onDestroy;
protected:
    void OnCreate() override {
        if (onCreate) onCreate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

struct TreeGuards : ::testing::Test, testing_support::TestWorld {
    // The journal is shared between tests, so entries of an earlier one have to go first.
    TreeGuards() { Journal().clear(); }
};

}  // namespace

TEST_F(TreeGuards, AnObjectMovedOutOfATreeBeingWokenStillWakesAndItsSiblingsToo) {
    Ref<SceneObject> elsewhere = SceneObject::Create("elsewhere");
    Template<Recorder> fab("root", [&](SceneObject& root) -> Recorder& {
        Recorder& top = root.AddComponent<Recorder>("root");
        Hook& hook = root.CreateChild("first")->AddComponent<Hook>();
        // The first child's creation takes the second one away before the walk reaches it.
        hook.onCreate = [&](Hook& h) {
            // The children are first, moved and last, so index 1 is "moved". Taking it out shifts
            // "last" from index 2 to 1, where a walk that simply counted on by index would step
            // over it.
            h.transform().parent()->GetChild(1).SetParent(&elsewhere->transform());
        };
        root.CreateChild("moved")->AddComponent<Recorder>("moved");
        root.CreateChild("last")->AddComponent<Recorder>("last");
        return top;
    });
    Instantiate(fab);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root.OnCreate", "root.OnEnable", "moved.OnCreate", "moved.OnEnable", "last.OnCreate",
                                                   "last.OnEnable"}));
    EXPECT_EQ(elsewhere->transform().childCount(), 1);
}

TEST_F(TreeGuards, AChildMovingItsSiblingInOnDestroyIsRefusedAndBothAreFreed) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> keeper = SceneObject::Create("keeper");
    Hook& mover = root->CreateChild("mover")->AddComponent<Hook>();
    Ref<SceneObject> sibling = root->CreateChild("sibling");
    sibling->AddComponent<Recorder>("sibling");
    // Runs while the whole tree is being taken down. Had the move succeeded, the sibling would
    // hang under keeper, outside the tree that is about to be freed.
    mover.onDestroy = [&](Hook&) { sibling->transform().SetParent(&keeper->transform()); };
    // Drops what the sibling wrote when it woke, leaving only its farewell to compare.
    Journal().clear();
    Destroy(*root);
    Frames(1);
    EXPECT_FALSE(sibling) << "the sibling is freed with its tree, not left being destroyed for ever";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"sibling.OnDisable", "sibling.OnDestroy"}));
    EXPECT_EQ(keeper->transform().childCount(), 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Can't move 'sibling': it is being destroyed"}));
}

TEST_F(TreeGuards, AnObjectMovedUnderOneBeingDestroyedGoesWithIt) {
    Ref<SceneObject> doomed = SceneObject::Create("doomed");
    Ref<SceneObject> newcomer = SceneObject::Create("newcomer");
    newcomer->AddComponent<Recorder>("newcomer");
    Destroy(*doomed);
    // Accepted, unlike a move out of a dying tree: Destroy has only marked doomed, which stays in
    // place until the end of the frame. The newcomer is then freed along with it, though Destroy
    // was never called on it.
    newcomer->transform().SetParent(&doomed->transform());
    Journal().clear();
    Frames(1);
    EXPECT_FALSE(newcomer);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"newcomer.OnDisable", "newcomer.OnDestroy"}))
        << "no frame hook after it joined the destruction";
}

TEST_F(TreeGuards, AParentCycleIsRefusedWithAnError) {
    Ref<SceneObject> a = SceneObject::Create("a");
    Ref<SceneObject> b = a->CreateChild("b");
    // Going up from b leads to a, so this link would close a loop. The refusal leaves both as they
    // were: a stays a root and b stays its child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Can't make 'a' a child of 'b': that would put it below itself"}));
}

TEST_F(TreeGuards, ATemplateWhoseBuilderThrowsLeavesNothingBehind) {
    Ref<SceneObject> child;
    Ref<Recorder> recorder;
    Template<Recorder> fab("broken", [&](SceneObject& root) -> Recorder& {
        // The refs are set before the throw so that the test can ask afterwards whether the
        // half-built objects still exist.
        recorder = &root.AddComponent<Recorder>("half");
        child = root.CreateChild("child");
        throw std::runtime_error("builder failed");
    });
    EXPECT_THROW(Instantiate(fab), std::runtime_error);
    // Checked before any frame runs: the half-built tree is freed by the time the exception
    // reaches the caller, not at the end of a frame as with Destroy.
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    Frames(2);
    EXPECT_TRUE(Journal().empty()) << "nothing of it ever woke";
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<Recorder>(true).empty());
}

TEST_F(TreeGuards, ARoutineOnAComponentWithoutAnObjectIsRefusedWithAnError) {
    // Lives on the stack and was never added to an object, so there is no owner whose life could
    // bound the routine's.
    Recorder loose("loose");
    auto body = []() -> Routine { co_return; };
    EXPECT_TRUE(loose.StartRoutine(body()).Finished());
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Coroutine couldn't be started because the component is not on a game object!"}));
}

TEST_F(TreeGuards, UsingTheEngineFromAnotherThreadStopsADebugBuild) {
    // Made here first: the runtime takes the thread that first asks for it as the main one, and a test run
    // on its own may not have asked yet.
    Runtime::Get();
    // In a build with NDEBUG the macro just runs the statement and expects no death, so there the
    // frame really is stepped on the other thread, and join makes the test wait for it.
    EXPECT_DEBUG_DEATH(std::thread([] { Runtime::Get().Frame(kFrame); }).join(), "single-threaded");
}

// An instance made under a parent stands where it was asked to, with its children, however its builder read
// poses while building, and also when the parenting is refused (a builder that destroyed its own root).
TEST_F(TreeGuards, AnInstanceUnderAParentStandsAtTheAskedPoseEvenWhenTheParentingIsRefused) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    // Shifted and turned, so that a pose in the parent's space and the same pose in the world
    // can't be mistaken for each other.
    parent->transform().SetLocalPositionAndRotation({10, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 at(1, 2, 3);
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    for (const bool refuse : {false, true}) {
        Ref<SceneObject> child;
        Template<Recorder> fab("made", [&](SceneObject& root) -> Recorder& {
            child = root.CreateChild("child");
            child->transform().SetLocalPosition({0, 1, 0});
            (void)child->transform().position();  // a builder that reads poses leaves them worked out
            // Only marks the root: it still takes a component on the next line, and both refs are
            // present below because no frame has ended yet.
            if (refuse) Destroy(root);
            return root.AddComponent<Recorder>("made");
        });
        Ref<Recorder> made = Instantiate(fab, at, turn, parent.Get());
        ASSERT_TRUE(made && child);
        EXPECT_EQ(made->transform().parent() == &parent->transform(), !refuse);
        // When refused, the instance has no parent but keeps the local position worked out for
        // one, which is now its world position. For (1, 2, 3), taking off the parent's (10, 0, 0)
        // gives (-9, 2, 3), and turning back by 90 degrees about y gives (-3, 2, -9).
        const glm::vec3 expected = refuse ? parent->transform().InverseTransformPoint(at) : at;
        EXPECT_NEAR(glm::distance(made->transform().position(), expected), 0.0f, 1e-4f) << refuse;
        // The child has to follow its root to the final pose: a world position remembered from the
        // builder's read would fail here. Both turns are about y, so the child stands 1 above the
        // root in either case, at (1, 3, 3) when the parenting is accepted.
        EXPECT_NEAR(glm::distance(child->transform().position(), made->transform().TransformPoint({0, 1, 0})), 0.0f,
                    1e-4f)
            << refuse;
    }
}
