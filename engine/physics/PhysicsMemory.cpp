#include "engine/physics/PhysicsMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <bit>
#include <cstdint>
#include <mutex>
#include <new>

namespace Engine {

namespace {

// Each block starts with this header, so a free knows the block's list without a size.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    std::uint32_t alignment;  // above the header's own: the block came with a bigger one
    void* raw;
};
static_assert(sizeof(Header) == 16);

// Classes 1..64 step by 16 bytes up to 1 KiB; then powers of two up to 16 MiB, which covers
// Bullet's doubling arrays. Bigger blocks and unusual alignments go to the heap as they come.
constexpr std::uint32_t kSmallStep = 16, kSmallClasses = 64, kSmallLimit = kSmallStep * kSmallClasses;
constexpr std::uint32_t kLargestShift = 24;
constexpr std::uint32_t kClasses = kSmallClasses + (kLargestShift - 10) + 1;
constexpr std::uint32_t kDirect = 0;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

std::mutex guard;
FreeBlock* lists[kClasses] = {};
std::size_t made = 0, resting = 0;

std::uint32_t ClassOf(std::size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 1 : std::uint32_t((size + kSmallStep - 1) / kSmallStep);
    if (size > (std::size_t(1) << kLargestShift)) return kDirect;
    return kSmallClasses + std::uint32_t(std::bit_width(size - 1)) - 10;
}

std::size_t BlockSize(std::uint32_t c) {
    return c <= kSmallClasses ? std::size_t(c) * kSmallStep : std::size_t(1) << (c - kSmallClasses + 10);
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? std::size_t(alignment) : 1;
    if (align > sizeof(Header)) {
        void* raw = ::operator new(size + align, std::align_val_t(align));
        auto* user = static_cast<unsigned char*>(raw) + align;
        *reinterpret_cast<Header*>(user - sizeof(Header)) = {kDirect, std::uint32_t(align), raw};
        return user;
    }
    const std::uint32_t c = kPooled ? ClassOf(size) : kDirect;
    if (c != kDirect) {
        std::lock_guard<std::mutex> lock(guard);
        if (FreeBlock* b = lists[c]) {
            lists[c] = b->next;
            --resting;
            return b;
        }
        ++made;
    }
    void* raw = ::operator new(sizeof(Header) + (c == kDirect ? size : BlockSize(c)));
    *static_cast<Header*>(raw) = {c, 0, raw};
    return static_cast<Header*>(raw) + 1;
}

void Free(void* p) {
    if (!p) return;
    Header& h = *(static_cast<Header*>(p) - 1);
    if (h.sizeClass == kDirect) {
        if (h.alignment)
            ::operator delete(h.raw, std::align_val_t(h.alignment));
        else
            ::operator delete(h.raw);
        return;
    }
    std::lock_guard<std::mutex> lock(guard);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists[h.sizeClass];
    lists[h.sizeClass] = b;
    ++resting;
}

void* AllocateUnaligned(std::size_t size) {
    return Allocate(size, 16);
}

// Before main, so nothing Bullet makes predates the switch.
struct InstallAtStart {
    InstallAtStart() { PhysicsMemory::Install(); }
} installAtStart;

}  // namespace

void PhysicsMemory::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Free);
        btAlignedAllocSetCustom(AllocateUnaligned, Free);
        return true;
    }();
    (void)installed;
}

void PhysicsMemory::Reserve(std::initializer_list<Need> needs) {
    if (!kPooled) return;
    std::size_t wanted[kClasses] = {};
    for (const Need& n : needs)
        if (const std::uint32_t c = ClassOf(n.bytes); c != kDirect) wanted[c] += n.blocks;
    std::lock_guard<std::mutex> lock(guard);
    for (std::uint32_t c = 1; c < kClasses; ++c) {
        std::size_t have = 0;
        for (FreeBlock* b = lists[c]; b && have < wanted[c]; b = b->next) ++have;
        for (; have < wanted[c]; ++have) {
            void* raw = ::operator new(sizeof(Header) + BlockSize(c));
            *static_cast<Header*>(raw) = {c, 0, raw};
            auto* b = reinterpret_cast<FreeBlock*>(static_cast<Header*>(raw) + 1);
            b->next = lists[c];
            lists[c] = b;
            ++made;
            ++resting;
        }
    }
}

std::size_t PhysicsMemory::BlocksMade() {
    std::lock_guard<std::mutex> lock(guard);
    return made;
}

std::size_t PhysicsMemory::BlocksFree() {
    std::lock_guard<std::mutex> lock(guard);
    return resting;
}

}  // namespace Engine
