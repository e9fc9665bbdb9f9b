#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Blocks of a few sizes kept for reuse. Routine frames, routine states and tweens come and go at every tap,
// flight and landing; taken from here they cost no heap allocation once the game has warmed up. Blocks are
// never handed back to the heap. Sanitizer builds go straight to the heap, so that use after free is caught.
class FramePool {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// A standard allocator on the pool, for allocate_shared and containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePool::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
};

}  // namespace engine
