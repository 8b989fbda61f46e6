#include "engine/ui/Affine.h"

#include <algorithm>

namespace Engine::UI {

Rect Affine::Bounds(const Rect& r) const {
    Vector2 p[4] = {Apply(r.Min()), Apply({r.x + r.width, r.y}), Apply(r.Max()),
                    Apply({r.x, r.y + r.height})};
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& x, const Rect& y) {
    float x0 = std::max(x.x, y.x), y0 = std::max(x.y, y.y);
    float x1 = std::min(x.x + x.width, y.x + y.width), y1 = std::min(x.y + x.height, y.y + y.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace Engine::UI
