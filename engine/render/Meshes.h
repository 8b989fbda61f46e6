#pragma once
// Low-poly meshes built in code. Pure CPU, usable headless (physics shapes, tests).
// Faces carry their own normals (flat shading) unless stated; the front of a triangle is the
// side cross(b - a, c - a) points to, which in the left-handed world is clockwise seen from
// outside. UVs run 0..1 over each face, v up.
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace Engine::Meshes {

// Axis-aligned box.
std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1}, Vector3 center = {});

// A slab `width` across x whose top surface runs from its origin down to (0, -drop, ahead), so
// copies placed end to end form one slope. Thickness is measured under the surface, across the
// slope.
std::shared_ptr<Mesh> Ramp(float width, float drop, float ahead, float thickness);

// Upright prisms centred on the origin, axis y.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
// A flat cylinder: the round track disk.
inline std::shared_ptr<Mesh> Disk(float radius = 0.5f, float thickness = 0.2f, int segments = 24) {
    return Cylinder(radius, thickness, segments);
}
// Rhombus of `width` across x and `length` along z.
std::shared_ptr<Mesh> DiamondPrism(float width = 1, float length = 1, float height = 0.2f);
// Equilateral triangle with circumradius `radius`, one corner pointing +z.
std::shared_ptr<Mesh> TrianglePrism(float radius = 0.5f, float height = 0.2f);
// Flat annulus with thickness.
std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, float height = 0.05f,
                           int segments = 32);

// UV sphere: u around (seam at -x... +x), v from the south pole up. Smooth normals unless flat.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16, bool flat = false);

// Single-sided quad in the xy plane, facing -z (towards a camera looking down +z).
std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);

// A thick tube from `start` to `end`, optionally only an arc of it (road, cover). Angles are
// degrees around the axis, 0 at +x, 90 on the side facing up; a part arc gets end walls.
struct TunnelShellDesc {
    Vector3 start{0, 0, 0};
    Vector3 end{0, -75, 75};
    float innerRadius = 5.5f;
    float outerRadius = 6;
    int sides = 16;  // over the full circle
    float arcFrom = 0;
    float arcTo = 360;
};
std::shared_ptr<Mesh> TunnelShell(const TunnelShellDesc& desc = {});

}  // namespace Engine::Meshes
