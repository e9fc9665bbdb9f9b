/*
 * Checks a value asset that calls its listeners on every SetValue, the component that passes those
 * calls on while it is enabled, and the position and rotation pair read from a transform. Ear
 * components write "name:value" entries into one shared journal, which shows both who was called
 * and in which order. An Ear's callback runs inside the notification, so a test can set the value
 * again or change the listeners midway.
 */
#include <gtest/gtest.h>

#include "base/Values/IntValue.h"
#include "base/Values/IntValueListener.h"
#include "base/Values/PositionAndRotationValue.h"
#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

using namespace Torvin::Base;

namespace {

class Ear : public engine::Component {
    ENGINE_CLASS(Ear)
public:
    std::string name;
    // Not owned. Make points it at the fixture's journal before the Ear is handed out, because
    // Hear writes through it at once.
    std::vector<std::string>* journal = nullptr;
    std::function<void(int)> during;
    void Hear(int v) {
        // Written before the callback runs, so the entries of a nested set come after this one.
        journal->push_back(name + ":" + std::to_string(v));
        if (during) during(v);
    }
};

struct Values : ::testing::Test, testing_support::TestWorld {
    // The world is a base class and so is constructed before this member, which means the asset is
    // created while the world exists.
    std::shared_ptr<IntValue> value = engine::DataAsset::Create<IntValue>("coins");
    std::vector<std::string> journal;
    Ear& Make(const std::string& name) {
        auto& e = engine::SceneObject::Create(name)->AddComponent<Ear>();
        e.name = name;
        e.journal = &journal;
        return e;
    }
    // Each call builds an equal delegate from the same object and method, so a listener can be
    // removed without keeping the one that was added.
    static IntValue::Listener L(Ear& e) { return {&e, &Ear::Hear}; }
};

}  // namespace

TEST_F(Values, EverySetNotifiesAndSilentSetsDoNot) {
    auto& a = Make("A");
    EXPECT_EQ(value->Value(), 0);
    EXPECT_FALSE(value->HasBeenSet());
    value->AddListener(L(a));
    value->SetValue(5);
    // The same value again is still announced: SetValue does not compare it with the old one.
    value->SetValue(5);
    value->SetSilently(7);
    EXPECT_EQ(value->Value(), 7);
    EXPECT_TRUE(value->HasBeenSet());
    EXPECT_EQ(journal, (std::vector<std::string>{"A:5", "A:5"}));
    EXPECT_EQ(IntValue::MenuPath, "Torvin/Values/IntValue");
}

TEST_F(Values, AListenerAddedTwiceIsCalledTwiceAndRemovedAtOnce) {
    auto& a = Make("A");
    value->AddListener(L(a));
    value->AddListener(L(a));
    value->SetValue(1);
    // One removal drops both entries, so the 2 reaches nobody.
    value->RemoveListener(L(a));
    value->SetValue(2);
    value->RemoveListener(L(a));  // never added any more: nothing happens
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "A:1"}));
}

TEST_F(Values, ANestedSetRunsToItsEndBeforeTheOuterGoesOn) {
    auto &a = Make("A"), &b = Make("B"), &c = Make("C");
    b.during = [this](int v) {
        // The test for 1 ends the recursion: the nested round calls B again with 2.
        if (v == 1) value->SetValue(2);
    };
    value->AddListener(L(a));
    value->AddListener(L(b));
    value->AddListener(L(c));
    value->SetValue(1);
    // B's nested set runs a full round of 2 for A, B and C before the outer round reaches C. C
    // then still gets the outer argument 1, although the value is already 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "A:2", "B:2", "C:2", "C:1"}));
}

TEST_F(Values, ChangesDuringANotificationCountFromTheNextOne) {
    auto &a = Make("A"), &b = Make("B"), &late = Make("Late");
    a.during = [&](int) {
        // The running round keeps the list it started with: B still hears 1 after its removal, and
        // Late hears nothing until 2.
        value->RemoveListener(L(b));
        value->AddListener(L(late));
    };
    value->AddListener(L(a));
    value->AddListener(L(b));
    value->SetValue(1);
    a.during = nullptr;
    value->SetValue(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "A:2", "Late:2"}));
}

TEST_F(Values, ListenerComponentsFollowTheirValueWhileEnabled) {
    std::vector<int> first, second;
    auto makeListener = [&](std::vector<int>& into) -> IntValueListener& {
        auto o = engine::SceneObject::Create("listener");
        // Kept inactive during the setup, because the listener subscribes when it is enabled and
        // needs its value asset by then.
        o->SetActive(false);
        auto& l = o->AddComponent<IntValueListener>();
        l.SetValueAsset(value);
        l.onValueChanged.AddListener(engine::Delegate<void(int)>::FromCallable([&into](int v) { into.push_back(v); }));
        return l;
    };
    value->SetValue(3);
    auto& one = makeListener(first);
    auto& two = makeListener(second);
    two.sceneObject().SetActive(true);
    one.sceneObject().SetActive(true);
    EXPECT_TRUE(first.empty()) << "enabling reports nothing";
    std::vector<int> order;
    value->AddListener(IntValue::Listener::FromCallable([&](int) { order.push_back(0); }));
    value->SetValue(4);
    EXPECT_EQ(first, std::vector<int>{4});
    EXPECT_EQ(second, std::vector<int>{4});
    EXPECT_EQ(one.CurrentValue(), 4);

    one.SetEnabled(false);
    value->SetValue(5);
    EXPECT_EQ(first, std::vector<int>{4}) << "disabled hears nothing";
    // Equals the entry the component registers itself: the same object seen as its base class,
    // with that base's method. The count shows that disabling really unsubscribes and that
    // enabling again adds one entry, not two.
    const IntValue::Listener entry(static_cast<BaseValueListener<int, IntValue>*>(&one),
                                   &BaseValueListener<int, IntValue>::OnValueChanged);
    EXPECT_EQ(value->ListenerCount(entry), 0u);
    one.SetEnabled(true);
    EXPECT_EQ(value->ListenerCount(entry), 1u);
}

TEST_F(Values, ListenerWithoutAValueDoesNothing) {
    auto& l = engine::SceneObject::Create("empty")->AddComponent<IntValueListener>();
    l.SetEnabled(false);
    l.SetEnabled(true);
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(Values, PositionAndRotationFromLocalOrWorldSpace) {
    auto parent = engine::SceneObject::Create("p");
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto child = parent->CreateChild("c");
    child->transform().SetLocalPosition({0, 0, 1});
    const PositionAndRotation local(child->transform(), engine::Space::Self);
    const PositionAndRotation world(child->transform(), engine::Space::World);
    EXPECT_EQ(local.position, glm::vec3(0, 0, 1));
    EXPECT_NEAR(glm::dot(local.rotation, glm::quat(1, 0, 0, 0)), 1.0f, 1e-6);
    // Turning +z by 90 degrees about y gives +x (left-handed): 1 + 1 along x.
    EXPECT_NEAR(glm::distance(world.position, glm::vec3(2, 0, 0)), 0.0f, 1e-5);
    // The child has no turn of its own, so its world rotation is the parent's. The absolute value
    // is needed because q and -q describe the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(world.rotation, parent->transform().rotation())), 1.0f, 1e-6);
}
