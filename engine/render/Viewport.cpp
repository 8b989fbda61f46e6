#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace Engine::View {

Rect GameRect(int w, int h, float designAspect) {
    if (w <= 0 || h <= 0) return {0, 0, float(std::max(w, 0)), float(std::max(h, 0))};
    float aspect = float(w) / float(h);
    if (aspect <= designAspect) return {0, 0, float(w), float(h)};
    float gw = std::round(float(h) * designAspect);
    float x = std::floor((float(w) - gw) * 0.5f);
    return {x, 0, gw, float(h)};
}

Rect CameraRect(const Camera& c, const Rect& g) {
    return CameraRect(c.viewport, g);
}

Rect CameraRect(const Rect& v, const Rect& g) {
    float x0 = std::round(g.x + g.width * std::clamp(v.x, 0.0f, 1.0f));
    float y0 = std::round(g.y + g.height * std::clamp(v.y, 0.0f, 1.0f));
    float x1 = std::round(g.x + g.width * std::clamp(v.x + v.width, 0.0f, 1.0f));
    float y1 = std::round(g.y + g.height * std::clamp(v.y + v.height, 0.0f, 1.0f));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float EffectiveFieldOfView(float fov, float aspect, float designAspect) {
    if (aspect <= 0 || aspect >= designAspect) return fov;
    float t = std::tan(fov * kDeg2Rad * 0.5f) * designAspect / aspect;
    return 2 * std::atan(t) * kRad2Deg;
}

Matrix4x4 Projection(const Camera& c, float aspect, float designAspect) {
    return Projection(c.Current(), aspect, designAspect);
}

Matrix4x4 Projection(const Camera::Shot& c, float aspect, float designAspect) {
    if (c.orthographic) {
        // Keep the design's width for orthographic cameras too.
        float size = c.orthographicSize;
        if (aspect > 0 && aspect < designAspect) size *= designAspect / aspect;
        float w = size * aspect;
        return Matrix4x4::Ortho(-w, w, -size, size, c.nearClipPlane, c.farClipPlane);
    }
    return Matrix4x4::Perspective(EffectiveFieldOfView(c.fieldOfView, aspect, designAspect), aspect,
                                  c.nearClipPlane, c.farClipPlane);
}

}  // namespace Engine::View
