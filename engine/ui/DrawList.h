#pragma once
// What the UI hands the renderer each frame: coloured, textured triangles in drawable pixels
// (origin bottom-left), grouped into commands that share a texture and a scissor rectangle.
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace Engine::UI {

struct Vertex {
    float x, y;          // drawable pixels, origin at the bottom left
    float u, v;          // texture coordinates, v = 0 at the texture's first (top) row
    uint8_t r, g, b, a;  // straight (not premultiplied) colour
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Rect clipRect;  // drawable pixels, origin at the bottom left; used when clip is set
};

// Triangles as index triples into vertices; commands draw in order.
struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    // Keeps the capacity so a rebuilt list allocates nothing once grown.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace Engine::UI
