#include "bench/support/CountingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};

// Call stacks of allocations, kept in fixed storage so recording allocates nothing itself.
constexpr int kDepth = 14;
constexpr std::size_t kSites = 4096;
struct Site {
    void* frames[kDepth];
    int depth;
    std::size_t count;
};
Site sites[kSites];
std::atomic<bool> recording{false};
thread_local bool inRecord = false;

void Record() {
    if (!recording.load(std::memory_order_relaxed) || inRecord) return;
    inRecord = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2) - 2;
    if (n > 0) {
        std::uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < n; ++i) h = (h ^ std::uint64_t(frames[i + 2])) * 1099511628211ull;
        for (std::size_t probe = 0; probe < kSites; ++probe) {
            Site& s = sites[(h + probe) % kSites];
            if (s.count == 0) {
                std::memcpy(s.frames, frames + 2, sizeof(void*) * std::size_t(n));
                s.depth = n;
            } else if (s.depth != n ||
                       std::memcmp(s.frames, frames + 2, sizeof(void*) * std::size_t(n)) != 0) {
                continue;
            }
            ++s.count;
            break;
        }
    }
    inRecord = false;
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::size_t Engine::Bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
void Engine::Bench::CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
}

void Engine::Bench::RecordSites(bool on) {
    if (on) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before recording starts
    }
    recording.store(on, std::memory_order_relaxed);
}

void Engine::Bench::PrintSites(std::FILE* out, int top) {
    recording.store(false, std::memory_order_relaxed);
    Site* order[kSites];
    std::size_t n = 0;
    for (Site& s : sites)
        if (s.count) order[n++] = &s;
    std::sort(order, order + n, [](const Site* a, const Site* b) { return a->count > b->count; });
    for (std::size_t i = 0; i < n && int(i) < top; ++i) {
        std::fprintf(out, "--- %zu allocations\n", order[i]->count);
        for (int f = 0; f < order[i]->depth; ++f) {
            Dl_info info{};
            if (!dladdr(order[i]->frames[f], &info) || !info.dli_fname) continue;
            // One frame back from the return address, so the line is the call's.
            const auto offset = std::uintptr_t(order[i]->frames[f]) - std::uintptr_t(info.dli_fbase) - 1;
            char command[1200];
            std::snprintf(command, sizeof command, "addr2line -Cfpi -e '%s' 0x%zx", info.dli_fname,
                          std::size_t(offset));
            std::fflush(out);
            if (std::FILE* p = popen(command, "r")) {
                char line[600];
                while (std::fgets(line, sizeof line, p)) std::fprintf(out, "    %s", line);
                pclose(p);
            }
        }
    }
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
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
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
