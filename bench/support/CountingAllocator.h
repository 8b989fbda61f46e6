#pragma once
// Counts every global operator new of this executable.
#include <cstddef>

namespace Engine::Bench {
std::size_t AllocationCount();
// For allocators of libraries that bypass operator new (Bullet's aligned allocator).
void CountAllocation();
}
