/*
 * Pins down the life cycle of scene objects and components: when hooks run, how templates are
 * copied, how activation and destruction spread through a tree, and how transforms keep their
 * poses. Tests build a small scene, step it with Frames and often compare the shared Journal,
 * where a Recorder writes its tag and the name of the hook that ran. Destruction is completed only
 * by a frame, so tests run one before they expect refs to be absent.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Thrower : public Component {
    ENGINE_CLASS(Thrower)
protected:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

class Spawner : public Component {
    ENGINE_CLASS(Spawner)
protected:
    void OnFrame() override {
        // The flag limits this to the first frame; without it every frame would add one more
        // Recorder to the journal.
        if (!spawned) sceneObject().AddComponent<Recorder>("late");
        spawned = true;
    }
    bool spawned = false;
};

struct ObjectModel : ::testing::Test, testing_support::TestWorld {
    // A fresh fixture is built for each test, so none sees journal lines left behind by an earlier
    // one.
    ObjectModel() { Journal().clear(); }
};

// Deactivates its first child in OnCreate, before the walk reaches it.
class HideFirstChild : public Component {
    ENGINE_CLASS(HideFirstChild)
protected:
    void OnCreate() override { transform().GetChild(0).sceneObject().SetActive(false); }
};

// Notes what it finds below itself when it wakes and when it goes to sleep.
class ChildWatcher : public Component {
    ENGINE_CLASS(ChildWatcher)
public:
    std::vector<std::string> seen;
protected:
    // Reads child 0, so the watcher's object must have a child before any of its hooks run. Hook
    // and state go into one string, such as "OnEnable active".
    void Note(const char* hook) {
        seen.push_back(std::string(hook) + (transform().GetChild(0).sceneObject().activeInHierarchy() ? " active"
                                                                                                        : " inactive"));
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
};

class SelfDestroyer : public Component {
    ENGINE_CLASS(SelfDestroyer)
protected:
    // Marks the object as dying while the AddComponent call that woke this component is still
    // running.
    void OnCreate() override { Destroy(sceneObject()); }
};

}  // namespace

TEST_F(ObjectModel, HooksRunInFrameOrderAndFirstFrameOnce) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Recorder>("a");
    // On an active object AddComponent wakes the component at once, before any frame has run.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a.OnFirstFrame", "a.OnFrame",
                                                   "a.OnFrame"}));
}

TEST_F(ObjectModel, ComponentMadeDuringAFrameStartsInTheNextOne) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Spawner>();
    Frames(1);
    // The Recorder was made inside this frame's OnFrame: it woke on the spot, but its own frame
    // hooks wait for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late.OnCreate", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal().back(), "late.OnFrame");
    EXPECT_EQ(Journal()[2], "late.OnFirstFrame");
}

TEST_F(ObjectModel, InstantiateWakesParentBeforeChildrenAndSkipsWhatOnCreateHid) {
    Template<HideFirstChild> fab("root", [](SceneObject& root) -> HideFirstChild& {
        root.AddComponent<Recorder>("root");
        // Added before there is any child to hide. This works because OnCreate runs only when a
        // copy is made, and by then child 0 exists.
        auto& hider = root.AddComponent<HideFirstChild>();
        root.CreateChild("hidden")->AddComponent<Recorder>("hidden");
        root.CreateChild("shown")->AddComponent<Recorder>("shown");
        return hider;
    });
    EXPECT_EQ(fab.ClassName(), "HideFirstChild");
    EXPECT_TRUE(Journal().empty()) << "building a template wakes nothing";
    Ref<HideFirstChild> made = Instantiate(fab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    // The root wakes first, and its HideFirstChild switches off "hidden" before the walk gets
    // there, so only "shown" follows.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root.OnCreate", "root.OnEnable", "shown.OnCreate",
                                                   "shown.OnEnable"}));
    EXPECT_EQ(made->transform().position(), glm::vec3(1, 2, 3));
    Journal().clear();
    // Waking was only put off: the hidden child gets its OnCreate together with OnEnable when it
    // is first activated.
    made->transform().GetChild(0).sceneObject().SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.OnCreate", "hidden.OnEnable"}));
}

// A copy of a template of several levels, made under a parent that is in a scene (moved and scaled, and then once
// more inactive): every object of it is in the parent's scene, is active as its parent is, sits where the parent's
// pose puts it and has moved (its transform's version went up), and only the active copy's hooks run, parents first.
TEST_F(ObjectModel, ACopyMadeUnderALiveParentJoinsItsSceneActivityAndPoseAllTheWayDown) {
    Template<Recorder> fab("top", [](SceneObject& root) -> Recorder& {
        auto mid = root.CreateChild("mid");
        mid->transform().SetLocalPosition({0, 1, 0});
        mid->AddComponent<Recorder>("mid");
        auto low = mid->CreateChild("low");
        low->transform().SetLocalPosition({0, 0, 1});
        low->AddComponent<Recorder>("low");
        root.CreateChild("side")->AddComponent<Recorder>("side");
        // Worked out while detached: the copy's attachment must mark every pose out of date again.
        EXPECT_EQ(low->transform().position(), glm::vec3(0, 1, 1));
        return root.AddComponent<Recorder>("top");
    });
    // Both rounds copy the same template, so the second also shows that making a copy leaves the
    // template fit for another.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active parent" : "inactive parent");
        auto parent = SceneObject::Create("parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        parent->SetActive(active);
        Journal().clear();
        // The quaternion is given with w first, so this is the identity rotation, and the position
        // is in world space.
        auto made = Instantiate(fab, {10, 0, 4}, glm::quat(1, 0, 0, 0), parent.Get());
        const SceneObject& top = made->sceneObject();
        const SceneObject& mid = top.transform().GetChild(0).sceneObject();
        const SceneObject& low = mid.transform().GetChild(0).sceneObject();
        const SceneObject& side = top.transform().GetChild(1).sceneObject();
        for (const SceneObject* o : {&top, &mid, &low, &side}) {
            EXPECT_EQ(o->scene(), parent->scene()) << o->name();
            EXPECT_EQ(o->activeInHierarchy(), active) << o->name();
            EXPECT_FALSE(o->IsDetached()) << o->name();
            EXPECT_GT(o->transform().version(), 0u) << o->name();
        }
        // The copy's root is at (10, 0, 4). Below it, low is offset by (0, 1, 0) + (0, 0, 1),
        // which the parent's scale doubles to (0, 2, 2), giving (10, 2, 6).
        EXPECT_NEAR(glm::length(low.transform().position() - glm::vec3(10, 2, 6)), 0.0f, 1e-5f);
        // The order is depth first: low, under mid, wakes before mid's sibling side, and each
        // object gets both of its hooks before the next object has any.
        const std::vector<std::string> woken = {"top.OnCreate", "top.OnEnable", "mid.OnCreate", "mid.OnEnable",
                                                "low.OnCreate", "low.OnEnable", "side.OnCreate", "side.OnEnable"};
        EXPECT_EQ(Journal(), active ? woken : std::vector<std::string>());
    }
}

TEST_F(ObjectModel, InstantiateUnderParentTakesTheWorldPose) {
    auto parent = SceneObject::Create("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->transform().SetLocalScale({2, 2, 2});
    Template<Recorder> fab("c", [](SceneObject& root) -> Recorder& { return root.AddComponent<Recorder>(); });
    // The parent is moved, turned and scaled, so the copy's local pose has to undo all three for
    // the world pose to come out as given here.
    auto child = Instantiate(fab, {1, 2, 3}, glm::quat(1, 0, 0, 0), parent.Get());
    const glm::vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(child->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5);
    // Instantiate takes no scale, so the copy's own scale of 1 is doubled by the parent.
    EXPECT_NEAR(child->transform().lossyScale().x, 2.0f, 1e-5);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(ObjectModel, DestroyIsDeferredAndRefsGoAbsentAtTheEndOfTheFrame) {
    auto o = SceneObject::Create("a");
    auto child = o->CreateChild("child");
    Ref<Recorder> rec = &child->AddComponent<Recorder>("c");
    Frames(1);
    Journal().clear();
    // Called on the parent, while the component being watched sits on the child: the mark has to
    // travel down the tree at once.
    Destroy(*o);
    EXPECT_TRUE(rec.IsPresent()) << "still there until the frame ends";
    EXPECT_TRUE(rec->IsDestroying());
    EXPECT_FALSE(rec->IsActiveAndEnabled());
    // Searches leave out objects on their way out, even though they have not been freed yet.
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"})) << "no OnFrame after Destroy";
    EXPECT_FALSE(rec.IsPresent());
    EXPECT_FALSE(child.IsPresent());
    // Access through an absent ref throws instead of reading freed memory. The cast discards the
    // value, as only the access matters.
    EXPECT_THROW(static_cast<void>(rec->tag), NullReferenceException);
}

// However an object comes to be on its way out, it says so itself and its refs say so, from that moment on; the
// objects beside it are untouched.
TEST_F(ObjectModel, EveryWayOfBeingDestroyedIsSeenByTheObjectAndItsRefs) {
    // One way of bringing about a destruction, with how far it is expected to reach.
    struct Case {
        const char* what;
        std::function<Component&(SceneObject& root)> act;  // returns the component that must be destroying
        bool objectToo;                                     // and its object with it
    };
    const std::vector<Case> cases = {
        {"the component itself", [](SceneObject& root) -> Component& {
             // Only the component is marked here; its object lives on, hence the false below.
             Component& c = root.AddComponent<Recorder>("c");
             Destroy(c);
             return c;
         }, false},
        {"a component under a destroyed parent", [](SceneObject& root) -> Component& {
             Component& c = root.CreateChild("child")->AddComponent<Recorder>("c");
             Destroy(root);
             return c;
         }, true},
        {"a component added after its object's Destroy", [](SceneObject& root) -> Component& {
             // The object exists until the frame ends, so it still accepts a component, but one
             // that is destroying from the start.
             Destroy(root);
             return root.AddComponent<Recorder>("late");
         }, true},
        {"an object moved under a destroyed one", [](SceneObject& root) -> Component& {
             // Created outside root's tree, so Destroy(root) does not reach it; it is the later
             // SetParent that draws it into the destruction.
             auto loose = SceneObject::Create("loose");
             Component& c = loose->AddComponent<Recorder>("c");
             Destroy(root);
             loose->transform().SetParent(&root.transform());
             return c;
         }, true},
    };
    for (const Case& k : cases) {
        auto root = SceneObject::Create("root");
        // Stands on a root object of its own, so no case has a reason to touch it.
        Ref<Recorder> bystander = &SceneObject::Create("bystander")->AddComponent<Recorder>("b");
        Component& c = k.act(*root);
        // The reference is still valid because nothing is freed before a frame ends. Making the
        // ref only now shows that even one made after the destruction began reports the component
        // as unusable.
        Ref<Component> ref(c);
        EXPECT_TRUE(c.IsDestroying()) << k.what;
        EXPECT_EQ(c.sceneObject().IsDestroying(), k.objectToo) << k.what;
        EXPECT_EQ(IsUsable(Ref<SceneObject>(c.sceneObject())), !k.objectToo) << k.what;
        EXPECT_FALSE(IsUsable(ref)) << k.what;
        EXPECT_FALSE(c.IsActiveAndEnabled()) << k.what;
        EXPECT_FALSE(bystander->IsDestroying()) << k.what;
        EXPECT_TRUE(IsUsable(bystander)) << k.what;
        Frames(1);
        EXPECT_FALSE(ref.IsPresent()) << k.what;
        Destroy(bystander->sceneObject());
        Frames(1);
    }
}

// The walk for big trees visits what a recursive walk visits, in the same order and at the same depths: on a small
// uneven tree, and on a wide one (more objects than it looks ahead, children of children past the first screen).
TEST_F(ObjectModel, TheWalkForBigTreesVisitsParentsBeforeChildrenWithTheirDepths) {
    // Plain recursion gives the order to match: an object, then the whole subtree of each child in
    // turn, noted as name@depth.
    auto reference = [](const SceneObject& root) {
        std::vector<std::string> seen;
        // A lambda cannot name itself in its own body, so it is passed to itself as self.
        auto walk = [&](auto& self, const SceneObject& o, std::size_t depth) -> void {
            seen.push_back(o.name() + "@" + std::to_string(depth));
            for (const Transform* child : o.transform().children()) self(self, child->sceneObject(), depth + 1);
        };
        walk(walk, root, 0);
        return seen;
    };
    auto walked = [](const SceneObject& root) {
        std::vector<std::string> seen;
        ForEachInTree(root, [&](const SceneObject& o, std::size_t depth) {
            seen.push_back(o.name() + "@" + std::to_string(depth));
        });
        return seen;
    };

    auto small = SceneObject::Create("root");
    auto a = small->CreateChild("a");
    a->CreateChild("a1");
    a->CreateChild("a2")->CreateChild("a21")->CreateChild("a211");
    small->CreateChild("b");
    small->CreateChild("c")->CreateChild("c1");
    // Written out by hand, so that this tree is checked without relying on the recursive walk
    // above.
    EXPECT_EQ(walked(*small), (std::vector<std::string>{"root@0", "a@1", "a1@2", "a2@2", "a21@3", "a211@4", "b@1",
                                                        "c@1", "c1@2"}));

    auto wide = SceneObject::Create("wide");
    // Row i gets i % 4 children, so r7 has three and r8 none. With the root, 60 rows and 90
    // grandchildren make 151 objects.
    for (int i = 0; i < 60; ++i) {
        auto row = wide->CreateChild("r" + std::to_string(i));
        for (int j = 0; j < i % 4; ++j) row->CreateChild("r" + std::to_string(i) + "." + std::to_string(j));
    }
    EXPECT_EQ(walked(*wide), reference(*wide));

    // The smallest tree: the root itself is visited, at depth 0, and nothing follows.
    auto alone = SceneObject::Create("alone");
    EXPECT_EQ(walked(*alone), std::vector<std::string>{"alone@0"});
}

TEST_F(ObjectModel, DestroyingOneComponentLeavesTheRest) {
    auto o = SceneObject::Create("a");
    auto& a = o->AddComponent<Recorder>("a");
    Ref<Recorder> b = &o->AddComponent<Recorder>("b");
    Destroy(a);
    Frames(1);
    ASSERT_EQ(o->components().size(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>(), b.Get());
    // Shows that b still had its OnFrame in the very frame that removed its neighbour.
    EXPECT_GT(b->frames, 0);
}

TEST_F(ObjectModel, DuplicateDestroyedInOnCreateNeverGetsFirstFrame) {
    auto o = SceneObject::Create("dup");
    // OnCreate runs inside this call, so the object is already dying when the next component is
    // added.
    o->AddComponent<SelfDestroyer>();
    o->AddComponent<Recorder>("later");
    Frames(2);
    EXPECT_EQ(Journal(), std::vector<std::string>{}) << "a component added to a dying object wakes never";
}

TEST_F(ObjectModel, ActivationRunsEnableAndDisableAndFindSkipsInactive) {
    auto parent = SceneObject::Create("p");
    auto child = parent->CreateChild("c");
    child->AddComponent<Recorder>("c");
    Journal().clear();
    // This changes the child's activeInHierarchy but not its own activeSelf, so switching the
    // parent back on is enough to bring the child back.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    // Passing true makes the search include inactive objects.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 1u);
    parent->SetActive(true);
    // There is no second OnCreate: it ran when the component was added, and later activations
    // bring only OnEnable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    // The object stays active here; disabling just the component leads to the same OnDisable.
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(Journal().back(), "c.OnDisable");
}

TEST_F(ObjectModel, OnActivationTheWholeSubtreeIsActiveBeforeAnyHookRuns) {
    auto root = SceneObject::Create("root");
    auto lane = root->CreateChild("lane");
    lane->CreateChild("lorry");
    root->SetActive(false);
    auto& watcher = lane->AddComponent<ChildWatcher>();  // not woken while inactive
    root->SetActive(true);
    root->SetActive(false);
    // The flags of the whole tree change before any hook runs, so the watcher on lane finds lorry,
    // one level below it, already active when waking and already inactive when going to sleep.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"OnCreate active", "OnEnable active", "OnDisable inactive"}));
}

TEST_F(ObjectModel, TransformHierarchyAndSiblingOrder) {
    auto p = SceneObject::Create("p");
    auto a = p->CreateChild("a");
    auto b = p->CreateChild("b");
    auto c = p->CreateChild("c");
    // From a, b, c this gives c, a, b, and moving a to the end then gives c, b, a.
    c->transform().SetAsFirstSibling();
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0).sceneObject().name(), "c");
    EXPECT_EQ(p->transform().GetChild(1).sceneObject().name(), "b");
    EXPECT_EQ(p->transform().GetChild(2).sceneObject().name(), "a");
    EXPECT_EQ(p->transform().Find("b"), &b->transform());

    // Reparenting keeps the world pose by default.
    p->transform().SetLocalPosition({5, 0, 0});
    // With p at x = 5 this puts b at world x = 6, the position the move under the turned q has to
    // keep.
    b->transform().SetLocalPosition({1, 0, 0});
    auto q = SceneObject::Create("q");
    q->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    b->transform().SetParent(&q->transform());
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(6, 0, 0)), 0.0f, 1e-5);
    // A world query after a parent moves sees the new pose.
    const auto before = b->transform().version();
    // q has no parent, so its local move is a world move: b goes from (6, 0, 0) to (6, 1, 0), and
    // its version rises although b itself was not touched.
    q->transform().SetLocalPosition({0, 1, 0});
    EXPECT_GT(b->transform().version(), before);
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(6, 1, 0)), 0.0f, 1e-5);
}

TEST_F(ObjectModel, HookExceptionsAreLoggedAndTheLoopGoesOn) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Thrower>();
    // Comes after the Thrower on the same object, so it would miss its frames if a throw ended the
    // loop.
    auto& after = o->AddComponent<Recorder>("after");
    Frames(2);
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"boom", "boom"}));
    EXPECT_EQ(after.frames, 2);
}

TEST_F(ObjectModel, PauseAndQuitReachActiveComponents) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Recorder>("a");
    auto off = SceneObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    Journal().clear();
    // Both messages are sent directly, without a frame, and the journal shows neither of them for
    // the inactive object.
    Runtime::Get().SendPause(true);
    Runtime::Get().SendQuit();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnPause(true)", "a.OnQuit"}));
}

namespace {

// Counts its frames through a private override, as many game classes declare their hooks.
class PrivateTicker : public Component {
    ENGINE_CLASS(PrivateTicker)
public:
    int ticks = 0;
private:
    void OnFrame() override { ++ticks; }
};

// A subclass that overrides a hook its base does not have, without declaring its own class name.
class AfterFrameOnly : public PrivateTicker {
public:
    int afters = 0;
protected:
    void OnAfterFrame() override { ++afters; }
};

// Overrides no hook, so its DeclaredHooks must come out as 0.
class NoHooks : public Component {
    ENGINE_CLASS(NoHooks)
};

}  // namespace

TEST_F(ObjectModel, TheFrameLoopCallsEveryOverriddenHookAndSkipsTheRest) {
    auto o = SceneObject::Create("o");
    auto& ticker = o->AddComponent<PrivateTicker>();
    auto& sub = o->AddComponent<AfterFrameOnly>();
    EXPECT_EQ(o->AddComponent<NoHooks>().DeclaredHooks(), 0u);
    // The override counts although it is private, and no other hook is reported beside it.
    EXPECT_EQ(ticker.DeclaredHooks(), unsigned(Component::kFrameHook));
    Frames(3);
    EXPECT_EQ(ticker.ticks, 3);
    // OnFrame is inherited from PrivateTicker, and the hook added by the subclass must not hide it
    // from the loop.
    EXPECT_EQ(sub.ticks, 3);
    EXPECT_EQ(sub.afters, 3) << "a class without its own ENGINE_CLASS is walked for every hook";
}
