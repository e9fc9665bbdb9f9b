#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

namespace detail {
struct PoolLists;
void* TakeBlock(PoolLists& pool, std::size_t size);
void GiveBlock(PoolLists& pool, void* block, std::size_t size) noexcept;
void TidyBlocks(PoolLists& pool);
PoolLists& FrameLists();
PoolLists& ObjectLists();
}  // namespace detail

// Blocks of a few sizes kept for reuse, so that what the game makes over and over costs no heap allocation once
// it has warmed up: a block given back waits for the next one of its size, blocks up to kCarvedMax are carved
// from big slabs (what is made and kept, such as a tree of objects that stays until its scene goes, takes one
// heap allocation per slab rather than one per object), and larger ones up to kKeptMax come from the heap one
// by one and are kept when given back. Blocks are never handed back to the heap. Past its first megabyte a pool
// takes its slabs from 2 MiB chunks that may lie on huge pages (Linux). Sanitizer builds go straight to
// the heap, so that use after free is caught.
struct BlockPoolSizes {
    static constexpr std::size_t kCarvedMax = 8 * 1024;
    static constexpr std::size_t kKeptMax = 256 * 1024;
    static constexpr std::size_t kSlab = 64 * 1024;
    // False in sanitizer builds, where every block comes from the heap and goes back to it.
    static bool Pooled();
};

// What comes and goes every few frames: routine frames and states, signals, tweens and sequences. A flight or a
// landing takes back the blocks the previous one gave, so they allocate nothing once warm.
class FramePool : public BlockPoolSizes {
public:
    static void* Take(std::size_t size) { return detail::TakeBlock(detail::FrameLists(), size); }
    static void Give(void* block, std::size_t size) noexcept { detail::GiveBlock(detail::FrameLists(), block, size); }
};

// Scene objects, components and the lists a copy of a template holds. Apart from the frame pool: objects that
// are made and kept would otherwise eat the blocks that the next flight's tweens wait for.
class ObjectPool : public BlockPoolSizes {
public:
    // Puts both pools' free blocks back in address order and has the slabs with nothing left on them carved
    // afresh. For when a whole world has just been freed (a reset of the process state): the next one is laid
    // out in memory as it is made, instead of wherever the last one's pieces were given back.
    static void Tidy();
    static void* Take(std::size_t size) { return detail::TakeBlock(detail::ObjectLists(), size); }
    static void Give(void* block, std::size_t size) noexcept { detail::GiveBlock(detail::ObjectLists(), block, size); }
};

// A standard allocator on a pool (the frame pool unless told), for allocate_shared and containers.
template <class T, class Pool = FramePool>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Pool>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Pool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Pool::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U, Pool>&) const { return true; }
};

template <class T>
using ObjectAllocator = PoolAllocator<T, ObjectPool>;

// A list on the object pool: what a copy of a template holds (an object's components and children, a
// renderer's materials) costs no heap allocation per copy once warm.
template <class T>
using PooledVector = std::vector<T, ObjectAllocator<T>>;

// For a class whose objects come from the object pool: `new` and `delete` of it (and of its subclasses, whose
// destructor is virtual) go through ObjectPool. Over-aligned subclasses still get aligned heap memory.
struct PooledNew {
    static void* operator new(std::size_t size) { return ObjectPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Give(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::align_val_t align) noexcept { ::operator delete(block, align); }
};

}  // namespace engine
