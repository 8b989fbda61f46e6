#pragma once
// Counts every global operator new of this executable.
#include <cstddef>

namespace Engine::Bench {
std::size_t AllocationCount();
}
