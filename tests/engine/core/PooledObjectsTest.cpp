// Scene objects, components, their lists and liveness records come from the engine's object pool, apart from
// the frame pool that routines and tweens take their blocks from. Copies of a template made over and over cost
// no heap allocation per object once warm, and a block is handed out again only once its object is freed at the
// end of the frame it was destroyed in: refs to the old object read absent even where a new one took its
// memory, and an object destroyed while its own hook runs keeps its memory until then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/BounceClip.h"
#include "engine/core/FramePool.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Payload : public Component {
    ENGINE_CLASS(Payload)
public:
    std::uint64_t stamp = 0;
    char filler[200] = {};
};

// What the components below saw, kept outside them: they are gone when the test reads it.
struct Notes {
    std::vector<const void*> made;
    std::uint64_t stampAtFarewell = 0;
    std::uint64_t childStampAtFarewell = 0;
};

// Destroys its own object in its frame hook and goes on using itself: it is in use until the end of the frame,
// and the objects it makes meanwhile must not be laid over it.
class SelfDestroyer : public Component {
    ENGINE_CLASS(SelfDestroyer)
public:
    Notes* notes = nullptr;
    std::uint64_t stamp = 1000;

protected:
    void OnFrame() override {
        if (done_) return;
        done_ = true;
        Destroy(sceneObject());
        for (int i = 0; i < 8; ++i) {
            auto other = SceneObject::Create("other");
            notes->made.push_back(other.Get());
            SelfDestroyer& twin = other->AddComponent<SelfDestroyer>();  // the same size as this one
            twin.done_ = true;
            notes->made.push_back(&twin);
        }
        stamp += 1;
    }
    void OnDestroy() override {
        if (notes) notes->stampAtFarewell = stamp;
    }

private:
    bool done_ = false;
};

// In its farewell it reads its child's component and makes new objects: every hook of a dying tree runs before
// any of its memory is handed out again.
class Farewell : public Component {
    ENGINE_CLASS(Farewell)
public:
    Notes* notes = nullptr;

protected:
    void OnDestroy() override {
        notes->childStampAtFarewell = transform().GetChild(0).sceneObject().GetComponent<Payload>()->stamp;
        for (int i = 0; i < 4; ++i) {
            auto o = SceneObject::Create("late");
            notes->made.push_back(o.Get());
            notes->made.push_back(&o->AddComponent<Payload>());
        }
    }
};

// A template shaped like a vehicle of the game's: a few children, renderers with a shared material, an animator
// with a bound clip, an outline and a particle system.
Template<Animator> Vehicle() {
    auto paint = std::make_shared<Material>("Paint");
    std::shared_ptr<const ProceduralClip> clip = std::make_shared<BounceClip>();
    return Template<Animator>("Vehicle", [paint, clip](SceneObject& root) -> Animator& {
        auto visual = root.CreateChild("Visual");
        Renderer* parts[6] = {};
        int n = 0;
        for (const char* name : {"Bed", "Cab", "Wheel", "Wheel", "Wheel", "Wheel"}) {
            auto& r = visual->CreateChild(name)->AddComponent<MeshRenderer>();
            r.SetSharedMaterial(paint);
            parts[n++] = &r;
        }
        auto& fx = root.CreateChild("Fx")->AddComponent<ParticleSystem>();
        fx.main.maxParticles = 80;
        fx.emission.bursts = {{0.0, 60}};
        root.AddComponent<Outline>().SetRenderers({parts[0], parts[1]});
        root.AddComponent<Payload>();
        auto& animator = root.AddComponent<Animator>();
        animator.SetVisual(visual->transform());
        animator.BindTrigger("Drop", clip);
        return animator;
    });
}

struct PooledObjects : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(PooledObjects, BlocksNeverOverlapAndComeBackForTheirSize) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    // Sizes that cross the slabs' ends at odd places, some past the carved sizes and past the kept ones.
    const std::size_t sizes[] = {8, 24, 40, 200, 304, 1000, 4100, ObjectPool::kCarvedMax, ObjectPool::kCarvedMax + 1,
                                 64000, ObjectPool::kKeptMax + 1};
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (int round = 0; round < 60; ++round) {
        for (std::size_t size : sizes) {
            auto* b = static_cast<char*>(ObjectPool::Take(size));
            std::memset(b, static_cast<int>(blocks.size() & 0xff), size);
            blocks.emplace_back(b, size);
        }
    }
    auto sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        ASSERT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first) << "blocks " << i - 1 << " and " << i;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const char expected = static_cast<char>(i & 0xff);
        ASSERT_TRUE(std::all_of(blocks[i].first, blocks[i].first + blocks[i].second,
                                [&](char c) { return c == expected; }))
            << "block " << i << " was written over";
    }
    for (auto& [b, size] : blocks) ObjectPool::Give(b, size);

    // A block given back serves the next one of its size class; none of them costs a heap allocation.
    for (std::size_t size : {std::size_t{40}, std::size_t{1000}, std::size_t{64000}}) {
        void* a = ObjectPool::Take(size);
        ObjectPool::Give(a, size);
        const long before = testing_support::AllocationCount();
        void* b = ObjectPool::Take(size);
        EXPECT_EQ(testing_support::AllocationCount() - before, 0) << size;
        EXPECT_EQ(a, b) << size;
        ObjectPool::Give(b, size);
    }
}

TEST_F(PooledObjects, APoolGrownToManyMegabytesStillHandsOutSoundBlocks) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    // Past its first megabyte a pool carves its slabs from larger chunks: blocks taken across many of them stay
    // apart, keep what is written in them, and serve again once given back.
    constexpr std::size_t kSize = 3000;
    const std::size_t count = (12u << 20) / kSize;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(static_cast<char*>(ObjectPool::Take(kSize)));
        std::memset(blocks.back(), static_cast<int>(i % 251), kSize);
    }
    auto sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(sorted[i - 1] + kSize, sorted[i]) << "blocks overlap";
    for (std::size_t i = 0; i < count; ++i) {
        const char expected = static_cast<char>(i % 251);
        ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + kSize, [&](char c) { return c == expected; }))
            << "block " << i << " was written over";
    }
    for (char* b : blocks) ObjectPool::Give(b, kSize);
    ObjectPool::Tidy();
    std::vector<char*> again;
    again.reserve(count);
    const long before = testing_support::AllocationCount();
    for (std::size_t i = 0; i < count; ++i) again.push_back(static_cast<char*>(ObjectPool::Take(kSize)));
    EXPECT_EQ(testing_support::AllocationCount() - before, 0) << "the slabs serve again";
    for (char* b : again) ObjectPool::Give(b, kSize);
}

TEST_F(PooledObjects, ObjectsMadeAndKeptLeaveTheFramePoolsBlocksAlone) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    // A tween's block, given back after a flight, waits for the next flight's tween: a scene object made (and
    // kept) in between must not take it, or the next flight would have to carve, and now and then allocate.
    void* tween = FramePool::Take(sizeof(SceneObject));
    void* sequence = FramePool::Take(sizeof(Payload));
    FramePool::Give(tween, sizeof(SceneObject));
    FramePool::Give(sequence, sizeof(Payload));
    auto kept = SceneObject::Create("kept");
    Payload& payload = kept->AddComponent<Payload>();
    for (const void* made : {static_cast<const void*>(kept.Get()), static_cast<const void*>(&payload)}) {
        EXPECT_NE(made, tween);
        EXPECT_NE(made, sequence);
    }
    EXPECT_EQ(FramePool::Take(sizeof(Payload)), sequence);
    EXPECT_EQ(FramePool::Take(sizeof(SceneObject)), tween);
    FramePool::Give(tween, sizeof(SceneObject));
    FramePool::Give(sequence, sizeof(Payload));
}

TEST_F(PooledObjects, SmallBlocksNobodyGivesBackShareSlabs) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    // A slab's worth of blocks of one size, twice over: a couple of heap allocations, not one per block (the
    // slabs themselves, up to three, and once in a process the pool's list of its slabs).
    const std::size_t count = 2 * ObjectPool::kSlab / 96;
    std::vector<void*> kept;
    kept.reserve(count);
    const long before = testing_support::AllocationCount();
    for (std::size_t i = 0; i < count; ++i) kept.push_back(ObjectPool::Take(96));
    EXPECT_LE(testing_support::AllocationCount() - before, 4) << count << " blocks";
    for (void* b : kept) ObjectPool::Give(b, 96);
}

TEST_F(PooledObjects, CopiesOfATemplateCostNoHeapAllocationPerObjectOnceWarm) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    const Template<Animator> fab = Vehicle();
    std::vector<Ref<Animator>> made;
    for (int i = 0; i < 3; ++i) made.push_back(Instantiate(fab, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
    Frames(2);
    // Every copy stays, as a vehicle that has driven off does: nothing is freed for the next one to reuse.
    constexpr int kCopies = 100;
    made.reserve(made.size() + kCopies);
    const long before = testing_support::AllocationCount();
    for (int i = 0; i < kCopies; ++i) made.push_back(Instantiate(fab, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
    const long allocations = testing_support::AllocationCount() - before;
    // Nine objects, fifteen components and their lists a copy (some 50 blocks): what reaches the heap is the
    // slabs they are carved from and the world's own lists of everything, growing by doubling.
    EXPECT_LT(allocations, kCopies) << allocations << " heap allocations for " << kCopies << " copies";
    Frames(2);
    for (const auto& m : made) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->TriggerCount("Drop"), 0);
        EXPECT_EQ(m->sceneObject().GetComponentsInChildren<MeshRenderer>().size(), 6u);
    }
}

TEST_F(PooledObjects, ARefToAFreedObjectReadsAbsentWhereANewOneTookItsMemory) {
    Payload& first = SceneObject::Create("first")->AddComponent<Payload>();
    first.stamp = 1;
    const Ref<Payload> old(first);
    const Ref<SceneObject> oldObject(first.sceneObject());
    const void* oldAddress = &first;
    const void* oldObjectAddress = &first.sceneObject();
    Destroy(first.sceneObject());
    EXPECT_TRUE(old) << "present until the end of the frame";
    Frames(1);
    ASSERT_FALSE(old);
    ASSERT_FALSE(oldObject);

    // The next objects of those sizes take the freed blocks (in pooled builds).
    Payload& second = SceneObject::Create("second")->AddComponent<Payload>();
    second.stamp = 2;
    const Ref<Payload> fresh(second);
    if (ObjectPool::Pooled()) {
        EXPECT_EQ(std::minmax<const void*>(&second, &second.sceneObject()), std::minmax(oldAddress, oldObjectAddress))
            << "the blocks are reused";
    }
    EXPECT_FALSE(old) << "the old ref keeps its own record of its object";
    EXPECT_FALSE(oldObject);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
    EXPECT_THROW((void)old->stamp, NullReferenceException);
    EXPECT_EQ(fresh->stamp, 2u);
}

TEST_F(PooledObjects, AnObjectDestroyedWhileItsHookRunsKeepsItsMemoryUntilTheFrameEnds) {
    Notes notes;
    auto object = SceneObject::Create("self");
    SelfDestroyer& self = object->AddComponent<SelfDestroyer>();
    self.notes = &notes;
    const Ref<SelfDestroyer> ref(self);
    const void* selfAddress = &self;
    const void* objectAddress = object.Get();
    Frames(1);
    ASSERT_EQ(notes.made.size(), 16u);
    for (const void* p : notes.made) {
        EXPECT_NE(p, selfAddress) << "made while the destroyed component was in use";
        EXPECT_NE(p, objectAddress) << "made while the destroyed object was in use";
    }
    EXPECT_EQ(notes.stampAtFarewell, 1001u) << "its fields were its own up to its farewell";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object);

    // Freed now: the next of its kind may have its memory, and the old refs still read absent.
    auto next = SceneObject::Create("next");
    SelfDestroyer& again = next->AddComponent<SelfDestroyer>();
    if (ObjectPool::Pooled()) {
        EXPECT_EQ(std::minmax<const void*>(next.Get(), &again), std::minmax(objectAddress, selfAddress));
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SelfDestroyer>(again));
}

TEST_F(PooledObjects, ATreeSaysFarewellBeforeAnyOfItsMemoryIsHandedOut) {
    Notes notes;
    auto parent = SceneObject::Create("parent");
    parent->AddComponent<Farewell>().notes = &notes;
    auto child = parent->CreateChild("child");
    Payload& payload = child->AddComponent<Payload>();
    payload.stamp = 77;
    std::vector<const void*> dying = {parent.Get(), parent->GetComponent<Farewell>(), child.Get(), &payload};
    Frames(1);
    Destroy(*parent);
    Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(notes.childStampAtFarewell, 77u) << "the child was intact in the parent's farewell";
    ASSERT_EQ(notes.made.size(), 8u);
    for (const void* p : notes.made) EXPECT_EQ(std::count(dying.begin(), dying.end(), p), 0);
}

// A whole world freed and then tidied (a reset of the process state does it) is made again in the order of its
// memory: blocks come back lowest address first and slabs with nothing left on them are carved again from
// their start, without new heap memory; a block still in use is never handed out.
TEST_F(PooledObjects, AfterATidyBlocksComeBackInAddressOrderAndBlocksInUseStayTheirs) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
    constexpr std::size_t kSize = 96;
    const std::size_t count = 3 * ObjectPool::kSlab / kSize;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(static_cast<char*>(ObjectPool::Take(kSize)));
    // A few in the first slab stay in use, stamped; the rest go back in a scrambled order.
    std::vector<char*> kept;
    for (std::size_t i = 7; i < 300; i += 97) {
        kept.push_back(blocks[i]);
        std::memset(blocks[i], 0x5a, kSize);
        blocks[i] = nullptr;
    }
    for (std::size_t k = 0; k < count; ++k) {
        char*& b = blocks[(k * 7919) % count];
        if (b) ObjectPool::Give(b, kSize);
        b = nullptr;
    }
    ObjectPool::Tidy();

    std::vector<char*> again;
    again.reserve(count);
    const long before = testing_support::AllocationCount();
    for (std::size_t i = 0; i < count - kept.size(); ++i) again.push_back(static_cast<char*>(ObjectPool::Take(kSize)));
    EXPECT_EQ(testing_support::AllocationCount() - before, 0) << "the freed slabs serve again";
    int descents = 0;
    for (std::size_t i = 1; i < again.size(); ++i) descents += again[i] < again[i - 1];
    // Within each slab the blocks rise; only moving to the next slab may step down.
    EXPECT_LE(descents, 4);
    for (char* b : again) {
        for (char* k : kept) ASSERT_TRUE(b + kSize <= k || k + kSize <= b) << "a block in use was handed out";
    }
    for (char* k : kept) {
        EXPECT_TRUE(std::all_of(k, k + kSize, [](char c) { return c == 0x5a; })) << "a block in use was written over";
    }
    for (char* b : again) ObjectPool::Give(b, kSize);
    for (char* k : kept) ObjectPool::Give(k, kSize);
}
