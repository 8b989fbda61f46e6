// Routes Bullet's aligned allocator through the benchmark's allocation count.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "bench/support/CountingAllocator.h"

namespace {

void* BulletAlloc(size_t size) {
    Engine::Bench::CountAllocation();
    return std::malloc(size ? size : 1);
}

void BulletFree(void* p) { std::free(p); }

void* BulletAlignedAlloc(size_t size, int alignment) {
    Engine::Bench::CountAllocation();
    void* p = nullptr;
    size_t a = alignment < int(sizeof(void*)) ? sizeof(void*) : size_t(alignment);
    return posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}

// Installed during static initialisation, before the benchmark makes any Bullet object.
struct HookBullet {
    HookBullet() {
        btAlignedAllocSetCustom(BulletAlloc, BulletFree);
        btAlignedAllocSetCustomAligned(BulletAlignedAlloc, BulletFree);
    }
} hookBullet;

}  // namespace
