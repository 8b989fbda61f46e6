#pragma once
// Counts every heap allocation of the benchmark process: global operator new (replaced in this
// executable) and Bullet's aligned allocator (hooked before the first physics object exists).
#include <cstddef>

namespace Engine::Bench {

size_t AllocationCount();

}  // namespace Engine::Bench
