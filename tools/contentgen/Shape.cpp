/*
 * Builds 2D shapes as distance functions and paints them onto a canvas pixel by pixel. Each
 * primitive returns a closure plus a bounding box, and the combining functions move the closures
 * of their inputs into a new one, so shapes can be nested. Fill visits just the pixels near the
 * box, turns the distance at each into coverage and blends in the paint's colour. The box must
 * therefore enclose the whole shape, or parts of it go undrawn.
 */
#include "tools/contentgen/Shape.h"

#include <algorithm>
#include <utility>

namespace Contentgen {
namespace {

Bounds Around(Vec2 c, float rx, float ry) {
    return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}

Bounds Join(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Bounds Meet(Bounds a, Bounds b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Bounds Expand(Bounds a, float d) {
    return {a.x0 - d, a.y0 - d, a.x1 + d, a.y1 + d};
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossed by a
// horizontal ray from p, so an odd count means inside. The list must not be empty, and
// neighbouring points must differ because Dot(e, e) is a divisor.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // One end of the height test is inclusive and the other is not, so a ray through the
        // corner between two rising edges crosses one of them, not both.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor lets a and b coincide: h becomes 0 and a capsule turns into a disc.
    const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return Length(pa - ba * h);
}

}  // namespace

namespace Shapes {

Shape Circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return Length(p - c) - r; }, Around(c, r, r)};
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    // Scaled-space distance: exact enough for antialiasing of mild ellipses.
    const float k = std::min(radii.x, radii.y);
    // With radii 20 and 10, a point 30 right of the centre gives (1.5 - 1) * 10 = 5 although the
    // edge is 10 away, so soft edges come out wider along the long axis.
    return {[=](Vec2 p) {
                const Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                return (Length(q) - 1.0f) * k;
            },
            Around(c, radii.x, radii.y)};
}

Shape RoundRect(Vec2 c, Vec2 h, float r) {
    r = std::min({r, h.x, h.y});
    return {[=](Vec2 p) {
                const Vec2 q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
                const Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                // The first term measures depth inside, the second the distance outside. For half
                // sizes 30 and 10 with r 4, a point 33 right of the centre has q = (7, -6), giving
                // 0 + 7 - 4 = 3.
                return std::min(std::max(q.x, q.y), 0.0f) + Length(m) - r;
            },
            Around(c, h.x, h.y)};
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return {[=](Vec2 p) { return SegmentDistance(p, a, b) - r; },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape Polygon(std::vector<Vec2> pts) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec2& p : pts) {
        b = Join(b, {p.x, p.y, p.x, p.y});
    }
    return {[v = std::move(pts)](Vec2 p) { return PolygonDistance(v, p); }, b};
}

Shape Ring(Vec2 c, float r, float w) {
    return {[=](Vec2 p) { return std::abs(Length(p - c) - r) - w; }, Around(c, r + w, r + w)};
}

Shape Arc(Vec2 c, float r, float w, float a0, float a1) {
    const float mid = (a0 + a1) * 0.5f, half = (a1 - a0) * 0.5f;
    const Vec2 e0 = c + Polar(a0, r), e1 = c + Polar(a1, r);
    return {[=](Vec2 p) {
                const Vec2 q = p - c;
                float a = std::atan2(q.y, q.x) - mid;
                // Wraps the difference into -PI..PI so an arc can span the jump in atan2: -3 minus
                // a mid of 3 is -6, which becomes about 0.28.
                a = std::remainder(a, 2.0f * PI);
                if (std::abs(a) <= half) {
                    return std::abs(Length(q) - r) - w;
                }
                return std::min(Length(p - e0), Length(p - e1)) - w;
            },
            Around(c, r + w, r + w)};
}

Shape Star(Vec2 c, int n, float outer, float inner, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
        const float a = rot + PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(c + Polar(a, (i % 2 == 0) ? outer : inner));
    }
    return Polygon(std::move(pts));
}

Shape Wedge(Vec2 c, float r, float a0, float a1) {
    std::vector<Vec2> pts{c};
    const int steps = std::max(8, static_cast<int>((a1 - a0) / (2.0f * PI) * 96.0f));
    for (int i = 0; i <= steps; ++i) {
        pts.push_back(c + Polar(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps), r));
    }
    return Intersect(Polygon(pts), Circle(c, r));
}

Shape Regular(Vec2 c, int sides, float r, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        pts.push_back(c + Polar(rot + 2.0f * PI * static_cast<float>(i) / static_cast<float>(sides), r));
    }
    return Polygon(std::move(pts));
}

// Needs at least two points, since Union reads the bounds of the first part. Neighbouring capsules
// overlap at their shared point, which rounds the joints.
Shape Stroke(const std::vector<Vec2>& points, float r) {
    std::vector<Shape> parts;
    for (size_t i = 1; i < points.size(); ++i) {
        parts.push_back(Capsule(points[i - 1], points[i], r));
    }
    return Union(std::move(parts));
}

Shape Union(Shape a, Shape b) {
    const Bounds bb = Join(a.bounds, b.bounds);
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::min(da(p), db(p)); },
        bb};
}

Shape Union(std::vector<Shape> shapes) {
    Bounds bb = shapes.front().bounds;
    for (const Shape& s : shapes) {
        bb = Join(bb, s.bounds);
    }
    return {[v = std::move(shapes)](Vec2 p) {
                float d = 1e9f;
                for (const Shape& s : v) {
                    d = std::min(d, s.distance(p));
                }
                return d;
            },
            bb};
}

Shape Subtract(Shape a, Shape b) {
    // Cutting never enlarges a, so its box still holds.
    const Bounds bb = a.bounds;
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), -db(p)); },
        bb};
}

Shape Intersect(Shape a, Shape b) {
    const Bounds bb = Meet(a.bounds, b.bounds);
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), db(p)); },
        bb};
}

Shape Grow(Shape a, float d) {
    // A negative d shrinks the shape but leaves the box as it was, which is larger than needed but
    // still encloses it.
    const Bounds bb = Expand(a.bounds, std::max(d, 0.0f));
    return {[da = std::move(a.distance), d](Vec2 p) { return da(p) - d; }, bb};
}

Shape Outline(Shape a, float w) {
    const Bounds bb = Expand(a.bounds, w);
    return {[da = std::move(a.distance), w](Vec2 p) { return std::abs(da(p)) - w; }, bb};
}

Shape Translate(Shape a, Vec2 o) {
    const Bounds bb{a.bounds.x0 + o.x, a.bounds.y0 + o.y, a.bounds.x1 + o.x, a.bounds.y1 + o.y};
    return {[da = std::move(a.distance), o](Vec2 p) { return da(p - o); }, bb};
}

// The new box surrounds a circle about c that reaches the farthest corner, so it holds at any
// angle: a corner 3 across and 4 down gives r = 5. The sample point is turned by -angle instead of
// the shape.
Shape Rotate(Shape a, Vec2 c, float angle) {
    const Bounds& b = a.bounds;
    const float rx = std::max(std::abs(b.x0 - c.x), std::abs(b.x1 - c.x));
    const float ry = std::max(std::abs(b.y0 - c.y), std::abs(b.y1 - c.y));
    const float r = std::sqrt(rx * rx + ry * ry);
    const float cs = std::cos(-angle), sn = std::sin(-angle);
    return {[da = std::move(a.distance), c, cs, sn](Vec2 p) {
                const Vec2 q = p - c;
                return da(c + Vec2{q.x * cs - q.y * sn, q.x * sn + q.y * cs});
            },
            Around(c, r, r)};
}

Shape Scale(Shape a, float k) {
    const Bounds bb{a.bounds.x0 * k, a.bounds.y0 * k, a.bounds.x1 * k, a.bounds.y1 * k};
    // Multiplying by k keeps distances in pixels, so edges stay equally sharp: a circle of radius
    // 10 about the origin, scaled by 2, gives 2.5 * 2 = 5 for a point 25 away. k must be positive.
    return {[da = std::move(a.distance), k](Vec2 p) { return da(p * (1.0f / k)) * k; }, bb};
}

}  // namespace Shapes

namespace Paints {

Paint Solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    const Vec2 d = p1 - p0;
    // Equal end points give c0 everywhere instead of a division by zero.
    const float inv = 1.0f / std::max(Dot(d, d), 1e-9f);
    return [=](Vec2 p) { return Mix(c0, c1, Clamp01(Dot(p - p0, d) * inv)); };
}

Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

}  // namespace Paints

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float softness) {
    const float pad = softness + 2.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0 - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0 - pad)));
    const int x1 = std::min(canvas.Width(), static_cast<int>(std::ceil(shape.bounds.x1 + pad)));
    const int y1 = std::min(canvas.Height(), static_cast<int>(std::ceil(shape.bounds.y1 + pad)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = shape.distance(p);
            float cover;
            if (softness > 0.0f) {
                cover = 1.0f - Smoothstep(-softness, softness, d);
            } else {
                // Hard edges fade across one pixel: d = -0.5 is full cover, 0 is half and 0.5 is
                // none.
                cover = Clamp01(0.5f - d);
            }
            if (cover > 0.0f) {
                canvas.Blend(x, y, paint(p), cover);
            }
        }
    }
}

// Draw this before the shape itself, since it is blended over what is already there.
void Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Rgba colour) {
    Fill(canvas, Shapes::Translate(shape, offset), colour, blur);
}

}  // namespace Contentgen
