#include "engine/core/FramePool.h"

#include <array>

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
    // What is left of the newest slab.
    char* slab = nullptr;
    std::size_t slabLeft = 0;
};

namespace {

void* Carve(detail::PoolLists& pool, std::size_t bytes) {
    if (pool.slabLeft < bytes) {
        // The slab's tail still serves blocks of its own size.
        if (pool.slabLeft >= kGrain) Push(pool.carved[pool.slabLeft / kGrain], pool.slab);
        pool.slab = static_cast<char*>(::operator new(kSlab));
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
        return block;
    }
    const std::size_t c = KeptClass(size);
    FreeBlock*& head = pool.kept[c];
    if (!head) return ::operator new(c * kBigGrain);
    FreeBlock* block = head;
    head = block->next;
    return block;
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
