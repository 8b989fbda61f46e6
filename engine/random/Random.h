#pragma once
// The game's one random generator. Draws are computed here rather than through the standard
// distributions, whose results differ between library versions, so a seed replays the same run
// everywhere.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(uint32_t initialSeed = kDefaultSeed) { Seed(initialSeed); }

    void Seed(uint32_t seed);
    uint32_t GetSeed() const { return currentSeed; }

    uint32_t NextUInt() { return static_cast<uint32_t>(engine()); }
    // Uniform over [min, max], both included; the bounds may come in either order.
    int32_t NextInt(int32_t min, int32_t max);
    // Uniform over [min, max], both included, in 32-bit floats.
    float NextFloat(float min, float max);

    static uint32_t EntropySeed();
    static constexpr uint32_t kDefaultSeed = 5489u;

private:
    // Uniform over [0, bound], rejection sampled so no value is favoured.
    uint32_t NextBelowOrEqual(uint32_t bound);

    std::mt19937 engine;
    uint32_t currentSeed = kDefaultSeed;
};

}  // namespace Engine
