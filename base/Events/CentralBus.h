#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/Events/IEvent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace Torvin::Events {

template <class TEvent>
using EventHandler = engine::Delegate<void(TEvent&)>;

template <class TEvent>
concept BusEvent = std::is_base_of_v<IEvent, TEvent> && std::is_copy_constructible_v<TEvent>;

// The game's one global, typed event bus. Handlers of a record type are called in descending priority, equal
// priorities in the order subscribed. A raise made while a delivery runs is queued and delivered after it, in
// the order raised. Each delivery hands all its handlers one private copy of the record.
class CentralBus {
public:
    template <BusEvent TEvent>
    static void Raise(const TEvent& event);

    template <BusEvent TEvent>
    static void Subscribe(EventHandler<TEvent> handler, float priority);
    template <BusEvent TEvent, class C>
    static void Subscribe(C* receiver, void (C::*method)(TEvent&), float priority) {
        Subscribe<TEvent>(EventHandler<TEvent>(receiver, method), priority);
    }

    // Removes every entry of the handler; the priority is not looked at.
    template <BusEvent TEvent>
    static void Unsubscribe(const EventHandler<TEvent>& handler, float priority);
    template <BusEvent TEvent, class C>
    static void Unsubscribe(C* receiver, void (C::*method)(TEvent&), float priority) {
        Unsubscribe<TEvent>(EventHandler<TEvent>(receiver, method), priority);
    }

    // How many entries the record type's list holds (tests and diagnostics).
    template <BusEvent TEvent>
    static std::size_t SubscriberCount();

private:
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <class TEvent>
    struct List : ListBase {
        struct Entry {
            EventHandler<TEvent> handler;
            float priority;
        };
        std::vector<Entry> entries;
        bool walking = false;
        long cursor = -1;  // the entry being called while walking
    };
    struct Bus {
        int running = 0;
        std::deque<std::function<void()>> deferred;
        std::unordered_map<std::type_index, std::unique_ptr<ListBase>> lists;
    };

    static Bus& TheBus();
    template <class TEvent>
    static List<TEvent>& ListOf();
    template <class TEvent>
    static void Deliver(TEvent copy);
};

template <class TEvent>
CentralBus::List<TEvent>& CentralBus::ListOf() {
    auto& slot = TheBus().lists[std::type_index(typeid(TEvent))];
    if (!slot) slot = std::make_unique<List<TEvent>>();
    return static_cast<List<TEvent>&>(*slot);
}

template <BusEvent TEvent>
void CentralBus::Raise(const TEvent& event) {
    Bus& bus = TheBus();
    if (bus.running > 0) {
        bus.deferred.push_back([copy = event]() { Deliver<TEvent>(copy); });
        return;
    }
    Deliver<TEvent>(event);
    while (!bus.deferred.empty()) {
        auto next = std::move(bus.deferred.front());
        bus.deferred.pop_front();
        next();
    }
}

template <class TEvent>
void CentralBus::Deliver(TEvent copy) {
    Bus& bus = TheBus();
    List<TEvent>& list = ListOf<TEvent>();
    ++bus.running;
    list.walking = true;
    try {
        for (list.cursor = 0; list.cursor < static_cast<long>(list.entries.size()); ++list.cursor) {
            // A copy: the handler may unsubscribe itself while it runs.
            EventHandler<TEvent> handler = list.entries[static_cast<std::size_t>(list.cursor)].handler;
            if (!handler.IsCallable()) continue;
            try {
                handler(copy);
            } catch (...) {
                engine::Log::CurrentException();
            }
        }
    } catch (...) {
        engine::Log::CurrentException();
    }
    list.walking = false;
    list.cursor = -1;
    --bus.running;
}

template <BusEvent TEvent>
void CentralBus::Subscribe(EventHandler<TEvent> handler, float priority) {
    List<TEvent>& list = ListOf<TEvent>();
    auto& entries = list.entries;
    std::size_t at = 0;
    while (at < entries.size() && entries[at].priority >= priority) ++at;
    entries.insert(entries.begin() + static_cast<long>(at), {std::move(handler), priority});
    // An entry placed at or before the running one waits for the next delivery; the rest keep their turn.
    if (list.walking && static_cast<long>(at) <= list.cursor) ++list.cursor;
}

template <BusEvent TEvent>
void CentralBus::Unsubscribe(const EventHandler<TEvent>& handler, float) {
    List<TEvent>& list = ListOf<TEvent>();
    auto& entries = list.entries;
    for (long i = static_cast<long>(entries.size()) - 1; i >= 0; --i) {
        if (!(entries[static_cast<std::size_t>(i)].handler == handler)) continue;
        entries.erase(entries.begin() + i);
        if (list.walking && i <= list.cursor) --list.cursor;
    }
}

template <BusEvent TEvent>
std::size_t CentralBus::SubscriberCount() {
    return ListOf<TEvent>().entries.size();
}

}  // namespace Torvin::Events
