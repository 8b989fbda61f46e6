#include "engine/core/RenderTexture.h"

#include <algorithm>
#include <utility>

namespace Engine {

RenderTexture::RenderTexture(int w, int h, bool depthBuffer, std::string textureName) : depth(depthBuffer) {
    name = std::move(textureName);
    width = std::max(1, w);
    height = std::max(1, h);
    repeat = false;
    linear = true;
    renderTarget = true;
}

}  // namespace Engine
