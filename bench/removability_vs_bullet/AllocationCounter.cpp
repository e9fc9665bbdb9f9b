/*
 * Replaces the program's global operator new and delete so that a caller can count heap
 * allocations between Start and Stop. The replaced forms of new funnel into two helpers, which
 * share one flag and one counter; frees are not counted.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
std::uint64_t count = 0;

// The count rises before malloc runs, so a failed attempt counts too. A zero-byte request becomes
// one byte, because new must return a non-null pointer.
void* Allocate(std::size_t size) {
    if (counting) ++count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The size is rounded up to a multiple of the alignment for aligned_alloc: 40 bytes at alignment
// 32 become 64.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) ++count;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void AllocationCounter::Start() {
    count = 0;
    counting = true;
}

std::uint64_t AllocationCounter::Stop() {
    counting = false;
    return count;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Memory from malloc and aligned_alloc alike is released by free, so every delete form can share
// it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
