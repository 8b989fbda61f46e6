#pragma once
// View frustum planes from a view-projection matrix, for culling and visibility.
#include <array>

#include "engine/core/Math.h"

namespace Engine {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);
    // Inline: the render list tests every live drawing component against it each frame.
    bool Intersects(const Bounds& b) const {
        for (size_t i = 0; i < planes.size(); ++i) {
            const Vector4& p = planes[i];
            const Vector3& a = absNormals[i];
            float r = b.extents.x * a.x + b.extents.y * a.y + b.extents.z * a.z;
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            if (d + r < 0) return false;
        }
        return true;
    }
    bool Contains(Vector3 point) const;

private:
    std::array<Vector4, 6> planes{};      // inside where dot(n, p) + w >= 0
    std::array<Vector3, 6> absNormals{};  // |n|, for a box's reach towards each plane
};

}  // namespace Engine
