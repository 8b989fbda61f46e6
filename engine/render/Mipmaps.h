#pragma once
// A picture's smaller copies made on the CPU. Software OpenGL draws glGenerateMipmap's copies
// through its whole pipeline (5-15 ms a picture, far more for the first), where halving here
// takes a fraction of that, so the renderer uploads the levels it makes itself.
#include <cstddef>
#include <cstdint>

namespace Engine::Mipmaps {

// The size of the next level: half, rounded down, at least 1.
inline int Below(int size) {
    return size > 1 ? size / 2 : 1;
}

// Bytes of every level below a w x h RGBA picture, down to 1 x 1.
size_t ChainBytes(int w, int h);

// Writes the next level of the w x h RGBA picture `src` into `dst` (Below(w) x Below(h)): each
// pixel is the linear sample at its centre, as a scaled blit takes it, which is the average of
// its 2 x 2 pixels along an even size.
void Halve(const uint8_t* src, int w, int h, uint8_t* dst);

}  // namespace Engine::Mipmaps
