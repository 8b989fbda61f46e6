#include "engine/random/Random.h"

#include <utility>

namespace Engine {

void Random::Seed(uint32_t value) {
    currentSeed = value;
    engine.seed(value);
}

uint32_t Random::NextBelowOrEqual(uint32_t bound) {
    if (bound == UINT32_MAX) return NextUInt();
    const uint32_t span = bound + 1;
    // Largest multiple of span that fits in 2^32; draws at or above it are thrown away.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    uint32_t draw = NextUInt();
    while (draw > limit) draw = NextUInt();
    return draw % span;
}

int32_t Random::NextInt(int32_t min, int32_t max) {
    if (min > max) std::swap(min, max);
    const uint32_t bound = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(static_cast<int64_t>(min) + NextBelowOrEqual(bound));
}

float Random::NextFloat(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 bits make every step exact in a float, and 0 and 1 are both reachable.
    const float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
    const float value = min + (max - min) * unit;
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

uint32_t Random::EntropySeed() {
    std::random_device device;
    return device();
}

}  // namespace Engine
