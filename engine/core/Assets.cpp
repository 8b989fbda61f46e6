#include "engine/core/Assets.h"

#include <algorithm>

namespace Engine {

bool Texture::HasAlpha() const {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return true;
    return false;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = texture ? texture->name : std::string();
    s->rect = texture ? Rect{0, 0, float(texture->width), float(texture->height)} : Rect{};
    s->pixelsPerUnit = pixelsPerUnit;
    s->texture = std::move(texture);
    return s;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace Engine
