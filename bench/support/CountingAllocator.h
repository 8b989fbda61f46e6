#pragma once
// Counts every global operator new of this executable.
#include <cstddef>
#include <cstdio>

namespace Engine::Bench {
std::size_t AllocationCount();
// For allocators of libraries that bypass operator new (Bullet's aligned allocator).
void CountAllocation();
// While on, each counted allocation also records its call stack, to find where they come from.
void RecordSites(bool on);
// The most frequent recorded call stacks, symbolised through addr2line.
void PrintSites(std::FILE* out, int top);
}  // namespace Engine::Bench
