/*
 * Pins down the delivery rules of the static event bus: order by priority and then by
 * subscription, deferral of nested raises, changes to the subscribers during a delivery, and
 * receivers that fail or are gone. The tests subscribe handler components that write to one shared
 * journal, raise records and compare the journal, which checks the order and the number of calls
 * together. Subscriptions are reached through static calls and so are shared state, which has to
 * be reset when a test repeats its set-up.
 */
#include <gtest/gtest.h>

#include "base/Events/CentralBus.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

using namespace Torvin::Events;

namespace {

struct Ping : IEvent {
    int n = 0;
};
struct Pong : IEvent {};
// A record with a value, as the game's coin event is; the base library knows none of the game's events.
struct Payment : IEvent {
    // The only constructor needs both values, so the bus has to cope with a record that cannot be
    // default-constructed.
    Payment(int difference, int amount) : difference(difference), amount(amount) {}
    int difference = 0;
    int amount = 0;
};

// Records calls into a shared journal under its name, and may act during its call.
class Handler : public engine::Component {
    ENGINE_CLASS(Handler)
public:
    std::string name;
    // Not owned: it points into the fixture. It must be set before the first delivery, since the
    // handlers use it unchecked.
    std::vector<std::string>* journal = nullptr;
    // Optional. It runs after the call is written down, so an action can tell from the journal's
    // size which call it is in: size 1 means the very first.
    std::function<void(Handler&)> during;
    void OnPing(Ping& p) {
        journal->push_back(name + ":" + std::to_string(p.n));
        if (during) during(*this);
    }
    void OnPong(Pong&) { journal->push_back(name + ":pong"); }
    void OnCoins(Payment& c) {
        journal->push_back(name + ":" + std::to_string(c.amount));
        if (during) during(*this);
    }
};

struct Bus : ::testing::Test, testing_support::TestWorld {
    std::vector<std::string> journal;
    // Gives each handler an object of its own, so one can be destroyed without touching the
    // others.
    Handler& Make(const std::string& name) {
        auto o = engine::SceneObject::Create(name);
        auto& h = o->AddComponent<Handler>();
        h.name = name;
        h.journal = &journal;
        return h;
    }
    // Sub and Unsub must name the same receiver and method, since that pair identifies a
    // subscription.
    static void Sub(Handler& h, float priority = 0) { CentralBus::Subscribe<Ping>(&h, &Handler::OnPing, priority); }
    static void Unsub(Handler& h, float priority = 0) {
        CentralBus::Unsubscribe<Ping>(&h, &Handler::OnPing, priority);
    }
    // The record is a local. A raise made during a delivery returns before its handlers run, so
    // the bus cannot rely on this object still existing and needs its own copy.
    void Raise(int n) {
        Ping p;
        p.n = n;
        CentralBus::Raise(p);
    }
};

}  // namespace

TEST_F(Bus, PriorityThenSubscriptionOrder) {
    auto &a = Make("A"), &b = Make("B"), &c = Make("C"), &d = Make("D"), &e = Make("E");
    Sub(a);
    Sub(b);
    Sub(c);
    // D subscribes fourth but has the highest priority and runs first; E at -1 runs last; A, B and
    // C share 0 and keep their order.
    Sub(d, 1);
    Sub(e, -1);
    Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"D:1", "A:1", "B:1", "C:1", "E:1"}));
}

TEST_F(Bus, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto &a = Make("A"), &b = Make("B");
    // A writes its entry before it throws, so A:1 is still in the journal.
    a.during = [](Handler&) { throw std::runtime_error("handler failed"); };
    Sub(a);
    Sub(b);
    Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1"}));
    EXPECT_EQ(Exceptions(), std::vector<std::string>{"handler failed"});
}

TEST_F(Bus, RaisesDuringADeliveryAreDeferredInOrder) {
    auto &a = Make("A"), &b = Make("B");
    a.during = [this](Handler&) {
        // True in A's first call alone. When the deferred Ping 2 reaches A the journal already has
        // four entries, so no further raise follows.
        if (journal.size() == 1) {
            CentralBus::Raise(Pong{});
            Raise(2);
        }
    };
    Sub(a);
    Sub(b);
    CentralBus::Subscribe<Pong>(&b, &Handler::OnPong, 0);
    Raise(1);
    // X's remaining handlers first, then the deferred records in the order raised; all done by return.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "B:pong", "A:2", "B:2"}));
}

TEST_F(Bus, UnsubscribingDuringADelivery) {
    struct Case {
        const char* what;
        std::function<void(Bus&, Handler&, Handler&, Handler&)> act;  // done by A during its call
        // The journals expected from the raise in which A acts and from the one after it.
        std::vector<std::string> first, second;
    } cases[] = {
        {"itself", [](Bus&, Handler& a, Handler&, Handler&) { Unsub(a); }, {"A:1", "B:1", "C:1"}, {"B:2", "C:2"}},
        {"the next", [](Bus&, Handler&, Handler& b, Handler&) { Unsub(b); }, {"A:1", "C:1"}, {"A:2", "C:2"}},
        {"a later subscriber added at the end",
         [](Bus&, Handler&, Handler&, Handler& c) { Sub(c); },
         {"A:1", "B:1", "C:1", "C:1"},
         {"A:2", "B:2", "C:2", "C:2"}},
    };
    // In the third case C's new entry joins the end of the list, which the running delivery has
    // not reached yet, so C is called twice already in the first raise.
    for (const auto& c : cases) {
        // Without the reset the handlers of the previous case would stay subscribed, with actions
        // that refer to locals of a finished pass.
        engine::ProcessState::Reset();
        journal.clear();
        auto &a = Make("A"), &b = Make("B"), &cc = Make("C");
        bool acted = false;
        a.during = [&](Handler&) {
            // Acts once, so the second raise shows the lasting effect; without the flag the third
            // case would add C yet again.
            if (!acted) c.act(*this, a, b, cc);
            acted = true;
        };
        Sub(a);
        Sub(b);
        Sub(cc);
        Raise(1);
        EXPECT_EQ(journal, c.first) << c.what;
        journal.clear();
        Raise(2);
        EXPECT_EQ(journal, c.second) << c.what;
    }
}

TEST_F(Bus, AHigherPrioritySubscriberAddedMidDeliveryWaitsForTheNext) {
    auto &a = Make("A"), &b = Make("B"), &d = Make("D");
    a.during = [&](Handler&) {
        // D's place is ahead of A, which the delivery has already passed. It must neither be
        // called late nor push A into a second call, so its first entry is D:2.
        if (journal.size() == 1) Sub(d, 5);
    };
    Sub(a);
    Sub(b);
    Raise(1);
    Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "D:2", "A:2", "B:2"}));
}

TEST_F(Bus, DoubleSubscriptionCallsTwiceAndOneUnsubscribeRemovesBoth) {
    auto& a = Make("A");
    Sub(a);
    Sub(a);
    Raise(1);
    Unsub(a, 42);  // the priority is not looked at
    Raise(2);
    Unsub(a);  // nothing left: nothing happens
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "A:1"}));
    EXPECT_EQ(CentralBus::SubscriberCount<Ping>(), 0u);
}

TEST_F(Bus, HandlersShareOneCopyAndTheRaisersRecordIsUntouched) {
    auto &a = Make("A"), &b = Make("B");
    a.during = [](Handler&) {};
    CentralBus::Subscribe<Payment>(
        EventHandler<Payment>::FromCallable([](Payment& c) { c.amount = 99; }), 1);
    CentralBus::Subscribe<Payment>(&a, &Handler::OnCoins, 0);
    CentralBus::Subscribe<Payment>(&b, &Handler::OnCoins, 0);
    const Payment record(-25, 5);
    CentralBus::Raise(record);
    // Both handlers see 99, so they share the copy that the callable changed.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:99", "B:99"}));
    EXPECT_EQ(record.amount, 5);
}

TEST_F(Bus, ADestroyedReceiverIsSkipped) {
    auto &a = Make("A"), &b = Make("B");
    Sub(a);
    Sub(b);
    // No Unsubscribe is called: the bus itself has to notice that the receiver is gone.
    engine::Destroy(a.sceneObject());
    Frames(1);
    Raise(1);
    EXPECT_EQ(journal, std::vector<std::string>{"B:1"});
}

// Unsubscribing leaves holes that are swept out later; the handlers that stay keep their order and their
// single call, also for a handler subscribed twice, through sweeps and a higher-priority insert after them.
TEST_F(Bus, ManyUnsubscribesKeepTheRestInOrder) {
    std::vector<Handler*> handlers;
    for (int i = 0; i < 40; ++i) handlers.push_back(&Make("H" + std::to_string(i)));
    for (Handler* h : handlers) Sub(*h);
    Sub(*handlers[3]);  // twice: two entries, both removed by one Unsubscribe
    for (int i = 0; i < 40; ++i) {
        // Keeps 1, 5, 9 up to 37, which is ten handlers. The other thirty go, and with them 31
        // entries, as number 3 is in twice.
        if (i % 4 != 1) Unsub(*handlers[static_cast<std::size_t>(i)]);
    }
    auto& first = Make("First");
    Sub(first, 5);
    Raise(1);
    std::vector<std::string> expected = {"First:1"};
    for (int i = 1; i < 40; i += 4) expected.push_back("H" + std::to_string(i) + ":1");
    EXPECT_EQ(journal, expected);
    // Ten kept handlers and First make 11: the holes left by unsubscribing are not counted.
    EXPECT_EQ(CentralBus::SubscriberCount<Ping>(), expected.size());
    // And what is left can still be found and removed.
    journal.clear();
    for (int i = 1; i < 40; i += 4) Unsub(*handlers[static_cast<std::size_t>(i)]);
    Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"First:2"}));
}
