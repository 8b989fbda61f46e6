#pragma once
// Shared asset data: textures, sprites, meshes, materials. Backends upload them lazily and
// re-upload when `version` changes; nothing here touches a graphics API.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, first row at the top
    // A picture kept in a file leaves `rgba` empty and reads its pixels here when a backend
    // uploads it (again after a prune or a lost context), so memory holds one copy, the GPU's.
    // An empty result (a broken file) draws white.
    std::function<std::vector<uint8_t>()> readPixels;
    bool repeat = true;
    bool linear = true;
    // With `linear`: smaller copies for drawing it small. Off for a picture that changes often (a
    // glyph atlas), whose copies would be rebuilt at every change.
    bool mipmaps = true;
    unsigned version = 1;
    // A RenderTexture: its pixels live on the GPU, drawn by a camera; rgba stays empty.
    bool renderTarget = false;
    bool HasAlpha() const;
};

// A rectangle of a texture, drawn at `pixelsPerUnit` (UI: one pixel per canvas unit).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in texture pixels, origin at the bottom left
    Vector2 pivot{0.5f, 0.5f};  // normalised
    float pixelsPerUnit = 100;
    Vector4 border;  // nine-slice borders in pixels: left, bottom, right, top
    Vector2 Size() const { return {rect.width, rect.height}; }
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
};

struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;  // optional, per vertex
    std::vector<uint32_t> indices;
    Bounds bounds;
    unsigned version = 1;
    void RecalculateBounds();
    void Changed() { ++version; }
};

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool fog = true;
    bool doubleSided = false;
    int renderQueue = 0;  // larger draws later within its pass
    bool IsTransparent() const { return blend != BlendMode::Opaque; }
};

}  // namespace Engine
