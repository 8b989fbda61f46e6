#pragma once
// A 2D affine map (rotation, scale, shear, translation): what the UI needs of a 4x4 transform.
#include "engine/core/Math.h"

namespace Engine::UI {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    static Affine From(const Matrix4x4& m) {
        return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
    }
    static Affine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine ScaleTranslate(float s, Vector2 t) { return {s, 0, 0, s, t.x, t.y}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o` (o applied first).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False for a map that flattens the plane (a zero scale).
    bool Invert(Affine& out) const {
        float det = a * d - b * c;
        if (det > -1e-12f && det < 1e-12f) return false;
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // Axis-aligned bounds of a rectangle after this map.
    Rect Bounds(const Rect& r) const;
};

// Overlap of two rectangles; zero size when they do not meet.
Rect Intersect(const Rect& x, const Rect& y);

}  // namespace Engine::UI
