#pragma once

namespace testing_support {

// Heap allocations made so far by this test program through operator new (every unaligned form), for tests
// that hold steady frames to allocating nothing: take the count before and after.
long AllocationCount();

}  // namespace testing_support
