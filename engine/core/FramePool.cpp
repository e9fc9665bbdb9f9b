#include "engine/core/FramePool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define ENGINE_POOL_HUGE_CHUNKS 1
#endif

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kCarvedMax = BlockPoolSizes::kCarvedMax;
constexpr std::size_t kKeptMax = BlockPoolSizes::kKeptMax;
constexpr std::size_t kSlab = BlockPoolSizes::kSlab;
// Small blocks in steps of 32 bytes (carved from slabs), larger ones in steps of 4 KiB (one heap block each).
constexpr std::size_t kGrain = 32;
constexpr std::size_t kCarvedClasses = kCarvedMax / kGrain + 1;
constexpr std::size_t kBigGrain = 4 * 1024;
constexpr std::size_t kKeptClasses = kKeptMax / kBigGrain + 1;
static_assert(kSlab % kGrain == 0 && kSlab >= kCarvedMax);

std::size_t CarvedClass(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }
std::size_t KeptClass(std::size_t size) { return (size + kBigGrain - 1) / kBigGrain; }

#if defined(ENGINE_POOL_HUGE_CHUNKS)
// A pool that has grown past this carves its further slabs from 2 MiB chunks that the kernel may back with one huge
// page each: one fault instead of 512 as a big world is first written, and walks over it (waking a scene of
// thousands of objects walks them several times) that seldom miss the address cache. Measured on scenes of about
// 13,000 and 130,000 components: a third and a quarter quicker to start. A small pool stays on small pages, where
// a whole huge page would be zeroed for a few slabs.
constexpr std::size_t kHugeFrom = 1u << 20;
constexpr std::size_t kHugeChunk = 2u << 20;
static_assert(kHugeChunk % kSlab == 0);
#endif

struct FreeBlock {
    FreeBlock* next;
};

void Push(FreeBlock*& head, void* block) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = head;
    head = b;
}

}  // namespace

struct detail::PoolLists {
    std::array<FreeBlock*, kCarvedClasses> carved{};
    std::array<FreeBlock*, kKeptClasses> kept{};
    // What is left of the slab being carved.
    char* slab = nullptr;
    std::size_t slabLeft = 0;
    // Every slab, and the ones with nothing on them that wait to be carved again (lowest address last).
    std::vector<char*> slabs;
    std::vector<char*> fresh;
    // Slabs of the current huge chunk not carved yet, lowest address first.
    char* chunk = nullptr;
    std::size_t chunkLeft = 0;
};

namespace {

// A slab the pool has never had: from the heap, or from a huge chunk once the pool is big.
char* NewSlab(detail::PoolLists& pool) {
#if defined(ENGINE_POOL_HUGE_CHUNKS)
    if (pool.chunkLeft == 0 && pool.slabs.size() * kSlab >= kHugeFrom) {
        // Twice the size asked for, so that an aligned chunk lies within; the rest goes straight back.
        void* at = ::mmap(nullptr, 2 * kHugeChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(at);
            const std::uintptr_t aligned = (start + kHugeChunk - 1) & ~(std::uintptr_t{kHugeChunk} - 1);
            if (aligned > start) ::munmap(at, aligned - start);
            const std::uintptr_t end = start + 2 * kHugeChunk;
            const std::uintptr_t tail = aligned + kHugeChunk;
            if (end > tail) ::munmap(reinterpret_cast<void*>(tail), end - tail);
            pool.chunk = reinterpret_cast<char*>(aligned);
            pool.chunkLeft = kHugeChunk;
            ::madvise(pool.chunk, kHugeChunk, MADV_HUGEPAGE);  // only advice: small pages serve as well
        }
    }
    if (pool.chunkLeft > 0) {
        char* slab = pool.chunk;
        pool.chunk += kSlab;
        pool.chunkLeft -= kSlab;
        return slab;
    }
#else
    (void)pool;
#endif
    return static_cast<char*>(::operator new(kSlab));
}

void* Carve(detail::PoolLists& pool, std::size_t bytes) {
    if (pool.slabLeft < bytes) {
        // The slab's tail still serves blocks of its own size.
        if (pool.slabLeft >= kGrain) Push(pool.carved[pool.slabLeft / kGrain], pool.slab);
        if (!pool.fresh.empty()) {
            pool.slab = pool.fresh.back();
            pool.fresh.pop_back();
        } else {
            pool.slab = NewSlab(pool);
            // Room for many slabs at once: the list grows seldom, and never by one.
            if (pool.slabs.size() == pool.slabs.capacity()) {
                pool.slabs.reserve(std::max<std::size_t>(256, 2 * pool.slabs.size()));
            }
            pool.slabs.push_back(pool.slab);
        }
        pool.slabLeft = kSlab;
    }
    void* block = pool.slab;
    pool.slab += bytes;
    pool.slabLeft -= bytes;
    return block;
}

}  // namespace

bool BlockPoolSizes::Pooled() { return kPooled; }

detail::PoolLists& detail::FrameLists() {
    static PoolLists lists;
    return lists;
}

detail::PoolLists& detail::ObjectLists() {
    static PoolLists lists;
    return lists;
}

void* detail::TakeBlock(PoolLists& pool, std::size_t size) {
    if (!kPooled || size > kKeptMax) return ::operator new(size);
    if (size <= kCarvedMax) {
        const std::size_t c = CarvedClass(size);
        FreeBlock*& head = pool.carved[c];
        if (!head) return Carve(pool, c * kGrain);
        FreeBlock* block = head;
        head = block->next;
        // The next block of this size is wanted soon (a template's copy takes many), and given-back blocks are
        // seldom still in the cache.
        if (head) __builtin_prefetch(head, 1);
        return block;
    }
    const std::size_t c = KeptClass(size);
    FreeBlock*& head = pool.kept[c];
    if (!head) return ::operator new(c * kBigGrain);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void detail::TidyBlocks(PoolLists& pool) {
    if (!kPooled || pool.slabs.empty()) return;
    // Every free carved block, with the slab it lies in.
    struct Free {
        char* at;
        std::size_t cls;
    };
    std::vector<Free> blocks;
    for (std::size_t c = 0; c < kCarvedClasses; ++c) {
        for (FreeBlock* b = pool.carved[c]; b; b = b->next) blocks.push_back({reinterpret_cast<char*>(b), c});
        pool.carved[c] = nullptr;
    }
    std::sort(blocks.begin(), blocks.end(), [](const Free& a, const Free& b) { return a.at < b.at; });
    std::vector<char*> slabs = pool.slabs;
    std::sort(slabs.begin(), slabs.end());
    std::vector<std::size_t> freeBytes(slabs.size(), 0);
    std::vector<std::size_t> slabOf(blocks.size());
    for (std::size_t i = 0, s = 0; i < blocks.size(); ++i) {
        while (s + 1 < slabs.size() && slabs[s + 1] <= blocks[i].at) ++s;
        slabOf[i] = s;
        freeBytes[s] += blocks[i].cls * kGrain;
    }
    // A slab is empty when its free blocks cover what was carved of it: the whole slab, or up to where the
    // carving stands for the slab being carved. An empty slab is carved again from its start, so the next copy of
    // a template lies in memory in the order it is made, as it would in a fresh process.
    char* current = pool.slabLeft > 0 ? pool.slab + pool.slabLeft - kSlab : nullptr;
    std::vector<char> empty(slabs.size(), 0);
    bool currentEmpty = false;
    pool.fresh.clear();
    for (std::size_t s = slabs.size(); s-- > 0;) {
        const std::size_t carved = slabs[s] == current ? kSlab - pool.slabLeft : kSlab;
        empty[s] = freeBytes[s] == carved;
        if (!empty[s]) continue;
        if (slabs[s] == current) currentEmpty = true;
        else pool.fresh.push_back(slabs[s]);
    }
    if (currentEmpty) {
        pool.slab = current;
        pool.slabLeft = kSlab;
    }
    // What is left goes back lowest address first.
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (!empty[slabOf[i]]) Push(pool.carved[blocks[i].cls], blocks[i].at);
    }
}

void ObjectPool::Tidy() {
    detail::TidyBlocks(detail::ObjectLists());
    detail::TidyBlocks(detail::FrameLists());
}

void detail::GiveBlock(PoolLists& pool, void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kKeptMax) {
        ::operator delete(block);
        return;
    }
    if (size <= kCarvedMax) {
        Push(pool.carved[CarvedClass(size)], block);
    } else {
        Push(pool.kept[KeptClass(size)], block);
    }
}

}  // namespace engine
