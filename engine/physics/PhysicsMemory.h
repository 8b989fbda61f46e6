#pragma once
// Bullet's own allocations (broadphase proxies and tree nodes of a collider entering the world,
// pair and algorithm storage, a mesh collider's tree rebuilt at a new size) come back to free
// lists kept by block size instead of the heap, so a world whose pieces come and go from pools
// takes nothing new from the heap once it has seen its peak. Blocks are never handed back to the
// system. Under AddressSanitizer every block goes straight to the heap, so it still sees misuse.
#include <cstddef>
#include <initializer_list>

namespace Engine {

class PhysicsMemory {
public:
    // Points Bullet's allocator at the free lists. Done once, while the program starts, before
    // Bullet has made anything; calling it again does nothing.
    static void Install();
    struct Need {
        std::size_t bytes;
        std::size_t blocks;
    };
    // Takes blocks from the heap now until the free lists hold, for each size, as many as the
    // needs of that size ask for together; so what is made later finds them there.
    static void Reserve(std::initializer_list<Need> needs);
    // Blocks taken from the heap so far, and those resting in the free lists now.
    static std::size_t BlocksMade();
    static std::size_t BlocksFree();
};

}  // namespace Engine
