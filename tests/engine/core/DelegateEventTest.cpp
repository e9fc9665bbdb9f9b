#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Listener : public Component {
    ENGINE_CLASS(Listener)
public:
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
    void Other(int v) { heard.push_back(-v); }
};

struct Events : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(Events, DelegatesCompareByReceiverAndMethod) {
    auto o = SceneObject::Create("l");
    auto& a = o->AddComponent<Listener>();
    auto& b = o->AddComponent<Listener>();
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Listener::Hear), D(&a, &Listener::Hear));
    EXPECT_FALSE(D(&a, &Listener::Hear) == D(&b, &Listener::Hear));
    EXPECT_FALSE(D(&a, &Listener::Hear) == D(&a, &Listener::Other));
    auto lambda = D::FromCallable([](int) {});
    EXPECT_EQ(lambda, lambda);
    EXPECT_FALSE(lambda == D::FromCallable([](int) {}));
}

TEST_F(Events, WiredListenersFirstThenRuntimeOnesAndTheListIsFixedPerInvoke) {
    auto o = SceneObject::Create("l");
    auto& a = o->AddComponent<Listener>();
    Event<int> e;
    std::vector<std::string> order;
    e.AddListener(Delegate<void(int)>::FromCallable([&](int) {
        order.push_back("runtime");
        e.AddListener(Delegate<void(int)>::FromCallable([&](int) { order.push_back("added"); }));
    }));
    e.AddPersistentListener(Delegate<void(int)>::FromCallable([&](int) { order.push_back("wired"); }));
    e.AddListener({&a, &Listener::Hear});
    e.AddListener({&a, &Listener::Hear});
    e.Invoke(3);
    EXPECT_EQ(order, (std::vector<std::string>{"wired", "runtime"}));
    EXPECT_EQ(a.heard, (std::vector<int>{3, 3}));
    e.RemoveListener({&a, &Listener::Hear});
    EXPECT_EQ(e.CountOf({&a, &Listener::Hear}), 0u);
}

TEST_F(Events, ListenersOfADestroyedReceiverAreSkippedAndThrowersLogged) {
    auto o = SceneObject::Create("l");
    auto& a = o->AddComponent<Listener>();
    Event<int> e;
    e.AddListener(Delegate<void(int)>::FromCallable([](int) { throw std::runtime_error("listener failed"); }));
    e.AddListener({&a, &Listener::Hear});
    e.Invoke(1);
    Destroy(*o);
    e.Invoke(2);  // pending destruction: already skipped
    Frames(1);
    e.Invoke(3);  // freed: skipped without touching it
    EXPECT_EQ(Exceptions().size(), 3u);
}
