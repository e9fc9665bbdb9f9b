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
    // Entries in call order. Unsubscribe leaves a hole (found through the index, so it does not scan) and the
    // holes are swept out once they are many and no walk is running; a subscription of a priority no higher
    // than the last entry's (every one of the game's) is an append. Both are amortised constant time.
    template <class TEvent>
    struct List : ListBase {
        struct Entry {
            EventHandler<TEvent> handler;
            float priority;
            bool removed = false;
        };
        std::vector<Entry> entries;
        std::size_t removedCount = 0;
        // Identity hash -> positions of the live entries with a handler of that hash.
        std::unordered_map<std::size_t, std::vector<std::size_t>> index;
        bool walking = false;
        long cursor = -1;  // the entry being called while walking

        void Index(std::size_t at) {
            const EventHandler<TEvent>& h = entries[at].handler;
            if (h.HasIdentity()) index[h.IdentityHash()].push_back(at);
        }
        void Reindex() {
            for (auto& [hash, positions] : index) positions.clear();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!entries[i].removed) Index(i);
            }
        }
        void SweepIfWorthIt() {
            if (walking || removedCount <= entries.size() / 2 + 8) return;
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            removedCount = 0;
            Reindex();
        }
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
            const auto& entry = list.entries[static_cast<std::size_t>(list.cursor)];
            if (entry.removed) continue;
            EventHandler<TEvent> handler = entry.handler;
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
    list.SweepIfWorthIt();
}

template <BusEvent TEvent>
void CentralBus::Subscribe(EventHandler<TEvent> handler, float priority) {
    List<TEvent>& list = ListOf<TEvent>();
    auto& entries = list.entries;
    if (entries.empty() || entries.back().priority >= priority) {
        entries.push_back({std::move(handler), priority});
        list.Index(entries.size() - 1);
        return;
    }
    std::size_t at = 0;
    while (at < entries.size() && entries[at].priority >= priority) ++at;
    entries.insert(entries.begin() + static_cast<long>(at), {std::move(handler), priority});
    list.Reindex();
    // An entry placed at or before the running one waits for the next delivery; the rest keep their turn.
    if (list.walking && static_cast<long>(at) <= list.cursor) ++list.cursor;
}

template <BusEvent TEvent>
void CentralBus::Unsubscribe(const EventHandler<TEvent>& handler, float) {
    if (!handler.HasIdentity()) return;  // equal to no entry
    List<TEvent>& list = ListOf<TEvent>();
    auto found = list.index.find(handler.IdentityHash());
    if (found == list.index.end()) return;
    std::vector<std::size_t>& positions = found->second;
    std::erase_if(positions, [&](std::size_t at) {
        auto& entry = list.entries[at];
        if (entry.removed || !(entry.handler == handler)) return false;
        entry.removed = true;
        entry.handler = {};  // lets go of the receiver now, as an erased entry would
        ++list.removedCount;
        return true;
    });
    list.SweepIfWorthIt();
}

template <BusEvent TEvent>
std::size_t CentralBus::SubscriberCount() {
    const List<TEvent>& list = ListOf<TEvent>();
    return list.entries.size() - list.removedCount;
}

}  // namespace Torvin::Events
