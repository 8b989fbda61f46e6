#include "engine/render/Mipmaps.h"

#include <algorithm>
#include <cmath>

namespace Engine::Mipmaps {

namespace {

// Where the centre of pixel `i` of a level `to` wide falls in one `from` wide: the two pixels
// either side and the weight of the second.
struct Tap {
    int first, second;
    float weight;
};

Tap TapFor(int i, int from, int to) {
    float at = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
    float base = std::floor(at);
    int first = std::clamp(int(base), 0, from - 1);
    return {first, std::min(first + 1, from - 1), at - base};
}

}  // namespace

size_t ChainBytes(int w, int h) {
    size_t bytes = 0;
    while (w > 1 || h > 1) {
        w = Below(w);
        h = Below(h);
        bytes += size_t(w) * size_t(h) * 4;
    }
    return bytes;
}

void Halve(const uint8_t* src, int w, int h, uint8_t* dst) {
    const int w2 = Below(w), h2 = Below(h);
    const size_t stride = size_t(w) * 4;
    for (int y = 0; y < h2; ++y) {
        const Tap ty = TapFor(y, h, h2);
        const uint8_t* row0 = src + size_t(ty.first) * stride;
        const uint8_t* row1 = src + size_t(ty.second) * stride;
        for (int x = 0; x < w2; ++x) {
            const Tap tx = TapFor(x, w, w2);
            const uint8_t* a = row0 + size_t(tx.first) * 4;
            const uint8_t* b = row0 + size_t(tx.second) * 4;
            const uint8_t* c = row1 + size_t(tx.first) * 4;
            const uint8_t* d = row1 + size_t(tx.second) * 4;
            for (int k = 0; k < 4; ++k) {
                float top = float(a[k]) + (float(b[k]) - float(a[k])) * tx.weight;
                float bottom = float(c[k]) + (float(d[k]) - float(c[k])) * tx.weight;
                *dst++ = uint8_t(top + (bottom - top) * ty.weight + 0.5f);
            }
        }
    }
}

}  // namespace Engine::Mipmaps
