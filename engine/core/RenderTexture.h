#pragma once
// A picture a camera draws into instead of the window: a colour texture with an optional 24-bit
// depth buffer. It is a Texture, so images, sprites and materials show it like any other; its
// pixels stay on the GPU and the backend reads them back on request. Make render textures up
// front: pointing a camera at another one costs nothing, making one costs GPU memory.
#include <string>

#include "engine/core/Assets.h"

namespace Engine {

struct RenderTexture : Texture {
    RenderTexture(int width, int height, bool depthBuffer = true, std::string name = "render-texture");
    bool depth = true;
    // Its depth matters only while a camera draws into it (the draw starts by clearing it), so
    // every such target of one size shares one depth buffer: a ring of recorded frames then
    // holds one depth buffer, not one per frame.
    bool sharedDepth = false;
};

}  // namespace Engine
