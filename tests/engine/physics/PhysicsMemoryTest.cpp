#include "engine/physics/PhysicsMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/World.h"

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

// Copies made inactive, as pools make them, then taken out while the world runs: what their
// first activation needs (own objects, shapes, broadphase room, the mesh's tree) was made by
// Reserve, and taking them out again at other sizes makes nothing either.
TEST(PhysicsMemory, PooledCollidersTakeNoFreshBlocksWhenTheyJoinTheWorld) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "every block goes to the heap in the sanitizer build";
#else
    Support::World w;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 2}};
    mesh->indices = {0, 2, 1, 0, 3, 2, 3, 4, 2};
    std::vector<Engine::GameObject*> copies;
    for (int i = 0; i < 24; ++i) {
        Engine::GameObject& o = w.scene.CreateObject("copy", nullptr, false);
        o.GetTransform().SetPosition({float(i) * 10, 0, 0});
        if (i % 3 == 0)
            o.AddComponent<Engine::BoxCollider>();
        else if (i % 3 == 1)
            o.AddComponent<Engine::SphereCollider>();
        else
            o.AddComponent<Engine::MeshCollider>().mesh = mesh;
        copies.push_back(&o);
    }
    // A collider already in the world first: the ray's and the broadphase's own stacks are
    // made once, before counting.
    w.scene.CreateObject("floor").AddComponent<Engine::BoxCollider>();
    Engine::RaycastHit hit;
    w.physics.Raycast({0, 50, 0}, {0, -1, 0}, 100, hit);
    w.physics.Reserve();
    const size_t made = Engine::PhysicsMemory::BlocksMade();
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < copies.size(); ++i) {
            const float size = 0.5f + 0.25f * float((i + size_t(round)) % 4);
            copies[i]->GetTransform().SetLocalScale({size, 1, size});
            copies[i]->SetActive(true);
        }
        ASSERT_TRUE(w.physics.Raycast({20, 50, 0}, {0, -1, 0}, 100, hit));  // joins the queued ones
        EXPECT_EQ(hit.gameObject, copies[2]);
        for (Engine::GameObject* o : copies) {
            EXPECT_TRUE(w.physics.IsInWorld(*o->GetComponent<Engine::Collider>()));
            o->SetActive(false);
        }
        EXPECT_EQ(Engine::PhysicsMemory::BlocksMade(), made) << "round " << round;
    }
#endif
}

}  // namespace
