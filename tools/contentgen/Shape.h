#pragma once
// 2D vector shapes (polygons, circles, strokes) and their filling onto a canvas.

#include "tools/contentgen/Canvas.h"

#include <functional>
#include <vector>

namespace Contentgen {

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec2 Polar(float angle, float radius) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

constexpr float PI = 3.14159265358979f;

// Pixel-space bounds (y down).
struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A 2D shape as a signed distance (negative inside, in pixels) with its bounds.
// Built from the primitives below and combined with the boolean helpers.
struct Shape {
    std::function<float(Vec2)> distance;
    Bounds bounds;
};

namespace Shapes {
Shape Circle(Vec2 c, float r);
Shape Ellipse(Vec2 c, Vec2 radii);
Shape RoundRect(Vec2 c, Vec2 halfSize, float radius);
Shape Capsule(Vec2 a, Vec2 b, float r);
Shape Polygon(std::vector<Vec2> points);
// Ring of radius r and half thickness w.
Shape Ring(Vec2 c, float r, float w);
// Arc from angle a0 to a1 (radians, clockwise on screen as y points down) with round caps.
Shape Arc(Vec2 c, float r, float w, float a0, float a1);
Shape Star(Vec2 c, int points, float outer, float inner, float rotation);
Shape Wedge(Vec2 c, float r, float a0, float a1);
// Regular polygon with `sides` corners.
Shape Regular(Vec2 c, int sides, float r, float rotation);
// Polyline of capsules.
Shape Stroke(const std::vector<Vec2>& points, float r);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, float d);
// Outline of a shape: a band of half width w around its edge.
Shape Outline(Shape a, float w);
Shape Translate(Shape a, Vec2 offset);
Shape Rotate(Shape a, Vec2 centre, float angle);
// Scale about the origin (distances scale with it).
Shape Scale(Shape a, float k);
}  // namespace Shapes

using Paint = std::function<Rgba(Vec2)>;

namespace Paints {
Paint Solid(Rgba c);
Paint Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);
Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);
}  // namespace Paints

// Antialiased fill; `softness` widens the edge (pixels) for glows.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float softness = 0.0f);
inline void Fill(Canvas& canvas, const Shape& shape, Rgba colour, float softness = 0.0f) {
    Fill(canvas, shape, Paints::Solid(colour), softness);
}
// Soft drop shadow: the shape offset and blurred by `blur` pixels.
void Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Rgba colour);

}  // namespace Contentgen
