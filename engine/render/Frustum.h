#pragma once
// View frustum planes from a view-projection matrix, for culling and visibility.
#include <array>

#include "engine/core/Math.h"

namespace Engine {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;

private:
    std::array<Vector4, 6> planes{};  // inside where dot(n, p) + w >= 0
    std::array<Vector3, 6> absNormals{};  // |n|, for a box's reach towards each plane
};

}  // namespace Engine
