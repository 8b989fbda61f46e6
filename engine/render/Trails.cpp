#include "engine/render/Trails.h"

#include <algorithm>

namespace Engine::Trails {

void DropOld(TrailRenderer& t, float now) {
    auto keep = std::find_if(t.points.begin(), t.points.end(),
                             [&](const TrailRenderer::Point& p) { return now - p.time < t.time; });
    t.points.erase(t.points.begin(), keep);
}

void Record(TrailRenderer& t, Vector3 head, float now) {
    DropOld(t, now);
    if (!t.emitting) return;
    if (t.points.empty() || Vector3::Distance(t.points.back().position, head) >= t.minVertexDistance) {
        if (t.points.capacity() == 0) t.points.reserve(64);
        t.points.push_back({head, now});
    }
}

Bounds ComputeBounds(const TrailRenderer& t, Vector3 head) {
    Vector3 lo = head, hi = head;
    for (const TrailRenderer::Point& p : t.points) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    float pad = std::max(t.startWidth, t.endWidth) * 0.5f;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3{pad, pad, pad}};
}

}  // namespace Engine::Trails
