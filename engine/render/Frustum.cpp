/*
 * Builds six inward-facing planes by adding each of the first three clip rows to the fourth and
 * subtracting it, then scales them to unit normals and keeps the absolute normals for the box test
 * in Intersects.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Rows of the clip matrix (column-major storage: m[column][row]).
    auto row = [&](int r) { return Vector4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
    };
    planes = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
              add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
    for (size_t i = 0; i < planes.size(); ++i) {
        Vector4& p = planes[i];
        float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A zero-length normal stays as it is, since dividing by it would give NaN.
        if (l > 0) p = {p.x / l, p.y / l, p.z / l, p.w / l};
        absNormals[i] = {std::abs(p.x), std::abs(p.y), std::abs(p.z)};
    }
}

bool Frustum::Contains(Vector3 q) const {
    return Intersects({q, {}});
}

}  // namespace Engine
