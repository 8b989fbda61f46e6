#include "engine/physics/PhysicsMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Ask {
    size_t size;
    int alignment;
};

// Sizes at and beside each class edge, the doubling classes, one past the largest class, and
// an alignment above the block header's.
const Ask kAsks[] = {{0, 16},    {1, 16},      {16, 16},
                     {17, 16},   {1024, 16},   {1025, 16},
                     {4096, 16}, {100000, 16}, {(1u << 24) + 1, 16},
                     {48, 64},   {200, 128}};

std::vector<void*> TakeAll() {
    std::vector<void*> blocks;
    for (const Ask& a : kAsks) {
        void* p = btAlignedAlloc(a.size, a.alignment);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(std::uintptr_t(p) % std::uintptr_t(a.alignment), 0u) << a.size << " bytes";
        std::memset(p, 0xab, a.size);  // the whole block is usable (the sanitizer build checks)
        blocks.push_back(p);
    }
    return blocks;
}

void GiveBack(std::vector<void*>& blocks) {
    for (void* p : blocks) btAlignedFree(p);
    blocks.clear();
}

TEST(PhysicsMemory, BlocksKeepTheirAlignmentAndSizeAndComeBackWhenAskedForAgain) {
    Engine::PhysicsMemory::Install();
    std::vector<void*> blocks = TakeAll();
    GiveBack(blocks);
    const size_t made = Engine::PhysicsMemory::BlocksMade();
    for (int round = 0; round < 3; ++round) {
        blocks = TakeAll();
        // Each ask of a class takes a different block while the others are out.
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j) EXPECT_NE(blocks[i], blocks[j]);
        GiveBack(blocks);
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(made, 0u);  // every block goes to the heap, where the sanitizer watches it
#else
    EXPECT_GT(made, 0u);
    EXPECT_EQ(Engine::PhysicsMemory::BlocksMade(), made) << "a freed block of the same class is used again";
    EXPECT_GE(Engine::PhysicsMemory::BlocksFree(), 8u);  // the pooled asks above
#endif
}

}  // namespace
