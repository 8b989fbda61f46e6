#pragma once
// Heap allocations made by the calling thread, counted by this test executable: every global
// operator new and every malloc-family call, including those libraries make (the decoder, the
// sound library). Sanitizer builds own the allocator; there the counter is off.
#include <cstddef>

namespace AudioTest {

struct Allocations {
    std::size_t news = 0;
    std::size_t mallocs = 0;  // operator new's own mallocs excluded
    std::size_t openal = 0;   // of the mallocs, those OpenAL Soft made itself
};

bool CountingAllocations();
Allocations AllocationsSoFar();

}  // namespace AudioTest
