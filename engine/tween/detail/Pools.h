#pragma once
// Internal: slot storage whose elements never move, so a callback may create tweens and
// sequences while the manager is walking (and running) the ones it already has.
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Tween::Detail {

constexpr uint32_t kNone = 0xFFFFFFFFu;

template <class T, uint32_t BlockSize = 256>
class StablePool {
public:
    T& operator[](uint32_t i) { return blocks[i / BlockSize][i % BlockSize]; }
    const T& operator[](uint32_t i) const { return blocks[i / BlockSize][i % BlockSize]; }
    uint32_t Size() const { return size; }
    // Index of a new default-constructed element; allocates only when a block fills up.
    uint32_t Grow() {
        if (size / BlockSize == blocks.size()) blocks.push_back(std::make_unique<T[]>(BlockSize));
        return size++;
    }
    // Makes the blocks for `count` elements now, so growing up to there allocates nothing.
    void Reserve(uint32_t count) {
        const size_t want = (size_t(count) + BlockSize - 1) / BlockSize;
        blocks.reserve(want);
        while (blocks.size() < want) blocks.push_back(std::make_unique<T[]>(BlockSize));
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks;
    uint32_t size = 0;
};

}  // namespace Engine::Tween::Detail
