#include "game/BrickRetests.h"

#include <algorithm>

#include "base/Events/CentralBus.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Brick.h"
#include "game/BrickRemovability.h"

using Torvin::Events::CentralBus;
using Torvin::Events::SomeBrickRemoved;

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A little more than a cast reaches, against rounding: a brick too many costs one test, one too few a wrong look.
constexpr float kSearchReach = BrickRemovability::kCastReach + 0.01f;
constexpr std::size_t kNearLimit = 256;

// The brick a collider belongs to, if any.
Brick* BrickOf(engine::Collider& collider) {
    Brick* brick = collider.GetComponent<Brick>();
    if (!brick) brick = collider.GetComponentInParent<Brick>(true);
    return brick && brick->collider.Get() == &collider ? brick : nullptr;
}

}  // namespace

BrickRetests& BrickRetests::Get() {
    static engine::ProcessWide<BrickRetests> retests([](BrickRetests& r) { r.near_.resize(kNearLimit); },
                                                     [](BrickRetests& r) { r.Reset(); });
    return *retests;
}

void BrickRetests::Reset() {
    members_.clear();
    loose_.clear();
    candidates_.clear();
    cursor_ = serial_ = 0;
    stamp_ = 0;
    subscribed_ = false;
}

void BrickRetests::Join(Brick& brick) {
    BrickRetests& r = Get();
    if (!r.subscribed_) {
        CentralBus::Subscribe<SomeBrickRemoved>(&r, &BrickRetests::SomeBrickRemovedHandler, 0);
        r.subscribed_ = true;
    }
    if (brick.retestSlot != kNone) return;
    // With nobody to re-test, nothing that changed so far can matter.
    if (r.members_.empty()) r.cursor_ = engine::PhysicsWorld::Get().JournalEnd();
    brick.retestSlot = r.members_.size();
    brick.retestSerial = ++r.serial_;
    r.members_.push_back(&brick);
    // A round considers each member at most once and marks at most every member loose: room for that now, as
    // the pile is built, rather than in the round that first needs it.
    if (r.candidates_.capacity() < r.members_.capacity()) r.candidates_.reserve(r.members_.capacity());
    if (r.loose_.capacity() < r.members_.capacity()) r.loose_.reserve(r.members_.capacity());
    if (!brick.collider || !brick.collider->IsActiveAndEnabled()) r.MarkLoose(brick);
}

void BrickRetests::Leave(Brick& brick) {
    BrickRetests& r = Get();
    auto take = [](std::vector<Brick*>& list, std::size_t& slot, std::size_t Brick::*slotOf) {
        if (slot == kNone) return;
        Brick* last = list.back();
        list[slot] = last;
        last->*slotOf = slot;
        list.pop_back();
        slot = kNone;
    };
    take(r.loose_, brick.looseSlot, &Brick::looseSlot);
    take(r.members_, brick.retestSlot, &Brick::retestSlot);
}

void BrickRetests::MarkLoose(Brick& brick) {
    if (brick.looseSlot != kNone) return;
    brick.looseSlot = loose_.size();
    loose_.push_back(&brick);
}

void BrickRetests::SomeBrickRemovedHandler(SomeBrickRemoved& data) {
    // The round belongs to the brick that landed, as each brick's own re-test belonged to that brick.
    if (Brick* landed = data.brick.Get()) landed->StartRoutine(RoundCo(data.brick));
}

engine::Routine BrickRetests::RoundCo(engine::Ref<Brick> removed) {
    co_await engine::NextPhysicsStep();
    Round(removed.Get());
}

void BrickRetests::Consider(Brick& brick) {
    if (brick.retestSlot == kNone || brick.retestStamp == stamp_) return;
    brick.retestStamp = stamp_;
    candidates_.push_back(&brick);
}

void BrickRetests::Round(const Brick* removed) {
    if (++stamp_ == 0) {
        for (Brick* b : members_) b->retestStamp = 0;
        stamp_ = 1;
    }
    candidates_.clear();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const std::uint64_t end = world.JournalEnd();
    bool everyone = false;
    const bool kept = world.ForEachChangeSince(cursor_, [&](const engine::PhysicsWorld::Change& change) {
        if (everyone) return;
        if (change.left) {
            if (engine::BoxCollider* gone = change.collider.Get()) {
                if (Brick* brick = BrickOf(*gone); brick && brick->retestSlot != kNone) MarkLoose(*brick);
            }
        }
        engine::OrientedBox around = change.box;
        around.halfExtents += glm::vec3(kSearchReach);
        const int found = world.OverlapBoxInto(around, near_, ~0, engine::QueryTriggerInteraction::Collide);
        if (found >= static_cast<int>(near_.size())) {
            everyone = true;
            return;
        }
        for (int i = 0; i < found; ++i) {
            if (engine::Collider* c = near_[static_cast<std::size_t>(i)].Get()) {
                if (Brick* brick = BrickOf(*c)) Consider(*brick);
            }
        }
    });
    cursor_ = end;
    if (!kept || everyone) {
        candidates_.clear();
        for (Brick* brick : members_) Consider(*brick);
    }
    for (Brick* brick : loose_) Consider(*brick);
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Brick* a, const Brick* b) { return a->retestSerial < b->retestSerial; });
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        Brick* brick = candidates_[i];
        // A brick that left during the round (its re-test's look may disable things) is not tested, nor one
        // on its way out: from its destruction on, a brick gets no more callbacks.
        if (brick == removed || brick->retestSlot == kNone || brick->IsDestroying()) continue;
        try {
            brick->RetestAfterLanding();
        } catch (...) {
            engine::Log::CurrentException();
        }
    }
}
