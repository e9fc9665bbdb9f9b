#pragma once
#include <cstddef>

namespace engine {

// Asks for the cache lines of [at, at + bytes): a hint, for walks over more memory than the caches hold, that lets
// the waits for objects a few steps ahead overlap. Reads and writes nothing.
// Always inlined, and so must be any function whose only work is calling it: the compiler counts a prefetch as no
// effect at all, so it drops a call to a function that only prefetches, and a look-ahead made of such calls asks
// for nothing.
[[gnu::always_inline]] inline void PrefetchBytes(const void* at, std::size_t bytes) {
    if (!at || bytes == 0) return;
    const auto* p = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
    __builtin_prefetch(p + bytes - 1);  // the last line, when `at` does not start one
}

}  // namespace engine
