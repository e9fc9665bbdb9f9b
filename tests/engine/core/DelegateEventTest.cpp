/*
 * Checks how events treat their delegates: which ones count as equal, in what order they run, and
 * what happens when a receiver is destroyed, a listener throws, or the list is edited during a
 * call. Listener records the values it hears, so a test can read off who was called and how often.
 * The fixture supplies the frames that free destroyed objects and the exceptions that were logged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Listener : public Component {
    ENGINE_CLASS(Listener)
public:
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
    // Negates the value, so a call through this method can be told from one through Hear.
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
    // Callables offer no receiver and method to compare, so a second lambda is a different
    // delegate even with the same empty body.
    EXPECT_FALSE(lambda == D::FromCallable([](int) {}));
}

TEST_F(Events, WiredListenersFirstThenRuntimeOnesAndTheListIsFixedPerInvoke) {
    auto o = SceneObject::Create("l");
    auto& a = o->AddComponent<Listener>();
    Event<int> e;
    std::vector<std::string> order;
    e.AddListener(Delegate<void(int)>::FromCallable([&](int) {
        order.push_back("runtime");
        // Runs while Invoke is going through the list, so "added" has to wait for another Invoke,
        // which this test never makes.
        e.AddListener(Delegate<void(int)>::FromCallable([&](int) { order.push_back("added"); }));
    }));
    // Registered after the runtime listener yet expected before it: persistent listeners go first
    // whatever the order of registration.
    e.AddPersistentListener(Delegate<void(int)>::FromCallable([&](int) { order.push_back("wired"); }));
    e.AddListener({&a, &Listener::Hear});
    // Adding the same delegate twice keeps both, hence two 3s in heard; the one RemoveListener
    // below then takes out both.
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
    // One for each Invoke: the throwing lambda has no receiver that could be destroyed, so it runs
    // all three times.
    EXPECT_EQ(Exceptions().size(), 3u);
}

// Few listeners or many, the list stays fixed per invoke: the first one's removal of the last and its new
// listener count from the next invoke on. And firing an event of method listeners allocates nothing.
TEST_F(Events, TheListIsFixedPerInvokeWithFewOrManyListenersAndFiringAllocatesNothing) {
    for (const int n : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(n);
        auto o = SceneObject::Create("l");
        std::vector<Listener*> listeners;
        for (int i = 0; i < n; ++i) listeners.push_back(&o->AddComponent<Listener>());
        Event<int> e;
        std::vector<int> order;
        e.AddListener(Delegate<void(int)>::FromCallable([&](int) {
            order.push_back(0);
            e.RemoveListener({listeners.back(), &Listener::Hear});
            e.AddListener(Delegate<void(int)>::FromCallable([&](int) { order.push_back(-1); }));
        }));
        // Starts at 1 because the lambda is the first of the n listeners. With n = 1 no method is
        // added, and the lambda's RemoveListener finds nothing to remove.
        for (int i = 1; i < n; ++i) e.AddListener({listeners[static_cast<std::size_t>(i)], &Listener::Hear});
        e.Invoke(7);
        std::vector<int> expected(1, 0);
        EXPECT_EQ(order, expected);
        for (int i = 1; i < n; ++i) EXPECT_EQ(listeners[static_cast<std::size_t>(i)]->heard, std::vector<int>{7});
        order.clear();
        e.Invoke(8);
        if (n > 1) {
            EXPECT_EQ(listeners.back()->heard, std::vector<int>{7}) << "removed during the first invoke";
        }
        EXPECT_EQ(order, (std::vector<int>{0, -1})) << "added during the first invoke";

        Event<int> methods;
        for (int i = 0; i < std::min(n, 4); ++i) methods.AddListener({listeners[static_cast<std::size_t>(i)], &Listener::Other});
        // Makes room beforehand, so that a growing heard vector is not counted as an allocation
        // made by Invoke.
        for (Listener* l : listeners) l->heard.reserve(16);
        const long before = testing_support::AllocationCount();
        methods.Invoke(1);
        EXPECT_EQ(testing_support::AllocationCount() - before, 0);
        Destroy(*o);
        Frames(1);
    }
}
