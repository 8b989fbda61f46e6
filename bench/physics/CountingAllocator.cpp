#include "bench/physics/CountingAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocations{0};

void* Allocate(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* BulletAlloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void BulletFree(void* p) {
    std::free(p);
}

void* BulletAlignedAlloc(size_t size, int alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace Engine::Bench {

size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace Engine::Bench
