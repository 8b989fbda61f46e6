#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Meshes {
namespace {

// Appends flat-shaded faces. Every face is given with the direction it should face, so the
// order of the corners never decides the winding by accident.
class Builder {
public:
    explicit Builder(const char* name) : mesh(std::make_shared<Mesh>()) { mesh->name = name; }

    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, Vector3 outward) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.SqrLength() < 1e-14f) return;
        if (Vector3::Dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.Normalized();
        uint32_t base = uint32_t(mesh->positions.size());
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
            mesh->uvs.push_back(uv);
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    }

    // Corners in order around the face (either direction).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc, Vector2 ud,
              Vector3 outward) {
        Triangle(a, b, c, ua, ub, uc, outward);
        Triangle(a, c, d, ua, uc, ud, outward);
    }

    std::shared_ptr<Mesh> Finish() {
        mesh->RecalculateBounds();
        return std::move(mesh);
    }

    std::shared_ptr<Mesh> mesh;
};

// The six faces of a hexahedron given by its corners: index bit 0 = +x side, bit 1 = top,
// bit 2 = far end. UVs span each face.
void Hexahedron(Builder& b, const Vector3 (&p)[8]) {
    Vector3 center;
    for (const Vector3& v : p) center += v;
    center = center / 8;
    const Vector2 u00{0, 0}, u10{1, 0}, u11{1, 1}, u01{0, 1};
    struct F {
        int a, b, c, d;
    };
    // Each face listed so that its uv (0,0) corner is first: u runs along x (or z on the sides).
    const F faces[] = {
        {2, 3, 7, 6},  // top: u across, v along
        {4, 5, 1, 0},  // bottom
        {0, 1, 3, 2},  // near end
        {5, 4, 6, 7},  // far end
        {1, 5, 7, 3},  // +x side
        {4, 0, 2, 6},  // -x side
    };
    for (const F& f : faces) {
        Vector3 mid = (p[f.a] + p[f.b] + p[f.c] + p[f.d]) / 4;
        b.Quad(p[f.a], p[f.b], p[f.c], p[f.d], u00, u10, u11, u01, mid - center);
    }
}

// Upright prism over a convex outline (x, z) centred on the origin.
std::shared_ptr<Mesh> Extrude(const char* name, const std::vector<Vector2>& outline, float height) {
    Builder b(name);
    float h = height * 0.5f;
    float ex = 0, ez = 0;
    for (Vector2 q : outline) {
        ex = std::max(ex, std::abs(q.x));
        ez = std::max(ez, std::abs(q.y));
    }
    auto planar = [&](Vector2 q) { return Vector2{q.x / (2 * ex) + 0.5f, q.y / (2 * ez) + 0.5f}; };
    size_t n = outline.size();
    float perimeter = 0;
    for (size_t i = 0; i < n; ++i) perimeter += (outline[(i + 1) % n] - outline[i]).Length();
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 q0 = outline[i], q1 = outline[(i + 1) % n];
        Vector3 t0{q0.x, h, q0.y}, t1{q1.x, h, q1.y}, d0{q0.x, -h, q0.y}, d1{q1.x, -h, q1.y};
        b.Triangle({0, h, 0}, t0, t1, {0.5f, 0.5f}, planar(q0), planar(q1), {0, 1, 0});
        b.Triangle({0, -h, 0}, d0, d1, {0.5f, 0.5f}, planar(q0), planar(q1), {0, -1, 0});
        float u0 = run / perimeter;
        run += (q1 - q0).Length();
        float u1 = run / perimeter;
        Vector3 out{(q0.x + q1.x) * 0.5f, 0, (q0.y + q1.y) * 0.5f};
        b.Quad(d0, d1, t1, t0, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}, out);
    }
    return b.Finish();
}

std::vector<Vector2> Circle(float radius, int segments, float phase = 0) {
    std::vector<Vector2> pts;
    segments = std::max(3, segments);
    for (int i = 0; i < segments; ++i) {
        float a = phase + 2 * kPi * float(i) / float(segments);
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size, Vector3 center) {
    Builder b("Box");
    Vector3 h = size * 0.5f;
    Vector3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    Hexahedron(b, p);
    return b.Finish();
}

std::shared_ptr<Mesh> Ramp(float width, float drop, float ahead, float thickness) {
    Builder b("Ramp");
    Vector3 along{0, -drop, ahead};
    float len = along.Length();
    Vector3 up = len > 0 ? Vector3{0, ahead, drop} / len : Vector3::Up();
    Vector3 p[8];
    for (int i = 0; i < 8; ++i) {
        float x = (i & 1) ? width * 0.5f : -width * 0.5f;
        Vector3 base = (i & 4) ? along : Vector3{};
        p[i] = Vector3{x, 0, 0} + base + ((i & 2) ? Vector3{} : up * -thickness);
    }
    Hexahedron(b, p);
    return b.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    return Extrude("Cylinder", Circle(radius, segments), height);
}

std::shared_ptr<Mesh> DiamondPrism(float width, float length, float height) {
    return Extrude("DiamondPrism",
                   {{width * 0.5f, 0}, {0, length * 0.5f}, {-width * 0.5f, 0}, {0, -length * 0.5f}}, height);
}

std::shared_ptr<Mesh> TrianglePrism(float radius, float height) {
    // First corner at +z.
    return Extrude("TrianglePrism", Circle(radius, 3, kPi * 0.5f), height);
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, float height, int segments) {
    Builder b("Ring");
    segments = std::max(3, segments);
    float h = height * 0.5f;
    float span = std::max(outerRadius, 1e-6f) * 2;
    auto planar = [&](Vector3 q) { return Vector2{q.x / span + 0.5f, q.z / span + 0.5f}; };
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        Vector3 r0{std::cos(a0), 0, std::sin(a0)}, r1{std::cos(a1), 0, std::sin(a1)};
        Vector3 oT0 = r0 * outerRadius + Vector3{0, h, 0}, oT1 = r1 * outerRadius + Vector3{0, h, 0};
        Vector3 iT0 = r0 * innerRadius + Vector3{0, h, 0}, iT1 = r1 * innerRadius + Vector3{0, h, 0};
        Vector3 oB0 = oT0 - Vector3{0, 2 * h, 0}, oB1 = oT1 - Vector3{0, 2 * h, 0};
        Vector3 iB0 = iT0 - Vector3{0, 2 * h, 0}, iB1 = iT1 - Vector3{0, 2 * h, 0};
        float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        b.Quad(iT0, oT0, oT1, iT1, planar(iT0), planar(oT0), planar(oT1), planar(iT1), {0, 1, 0});
        b.Quad(iB0, oB0, oB1, iB1, planar(iB0), planar(oB0), planar(oB1), planar(iB1), {0, -1, 0});
        Vector3 mid = (r0 + r1) * 0.5f;
        b.Quad(oB0, oB1, oT1, oT0, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}, mid);
        b.Quad(iB0, iB1, iT1, iT0, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}, -mid);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, bool flat) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto point = [&](int i, int j) {
        float lon = 2 * kPi * float(i) / float(segments);
        float lat = kPi * float(j) / float(rings);
        return Vector3{std::cos(lon) * std::sin(lat), -std::cos(lat), std::sin(lon) * std::sin(lat)} * radius;
    };
    auto uv = [&](int i, int j) { return Vector2{float(i) / float(segments), float(j) / float(rings)}; };
    if (flat) {
        Builder b("Sphere");
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < segments; ++i) {
                Vector3 a = point(i, j), c = point(i + 1, j + 1);
                Vector3 bb = point(i + 1, j), d = point(i, j + 1);
                b.Triangle(a, bb, c, uv(i, j), uv(i + 1, j), uv(i + 1, j + 1), a + bb + c);
                b.Triangle(a, c, d, uv(i, j), uv(i + 1, j + 1), uv(i, j + 1), a + c + d);
            }
        return b.Finish();
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= segments; ++i) {
            Vector3 p = point(i, j);
            mesh->positions.push_back(p);
            mesh->normals.push_back(p.Normalized());
            mesh->uvs.push_back(uv(i, j));
        }
    auto at = [&](int i, int j) { return uint32_t(j * (segments + 1) + i); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        Vector3 pa = mesh->positions[a], pb = mesh->positions[b], pc = mesh->positions[c];
        Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        if (n.SqrLength() < 1e-14f * radius * radius) return;  // collapsed at a pole
        if (Vector3::Dot(n, pa + pb + pc) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    Builder b("Quad");
    float w = width * 0.5f, h = height * 0.5f;
    b.Quad({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0, -1});
    return b.Finish();
}

std::shared_ptr<Mesh> TunnelShell(const TunnelShellDesc& d) {
    Builder b("TunnelShell");
    Vector3 axis = d.end - d.start;
    float length = axis.Length();
    Vector3 dir = length > 0 ? axis / length : Vector3::Forward();
    // The cross-section frame: x stays sideways, "up" is square to the axis on the upper side.
    Vector3 side = Vector3::Right() - dir * Vector3::Dot(Vector3::Right(), dir);
    side = side.SqrLength() > 1e-8f ? side.Normalized() : Vector3{0, 0, 1};
    Vector3 up = Vector3::Cross(dir, side).Normalized();

    float from = d.arcFrom, to = d.arcTo;
    if (to < from) std::swap(from, to);
    float span = std::min(360.0f, to - from);
    bool full = span >= 360.0f - 1e-3f;
    int steps = std::max(1, int(std::ceil(float(std::max(3, d.sides)) * span / 360.0f - 1e-3f)));
    auto radial = [&](int k) {
        float a = (from + span * float(k) / float(steps)) * kDeg2Rad;
        return side * std::cos(a) + up * std::sin(a);
    };
    float ri = d.innerRadius, ro = d.outerRadius;
    for (int k = 0; k < steps; ++k) {
        Vector3 r0 = radial(k), r1 = radial(k + 1);
        float u0 = float(k) / float(steps), u1 = float(k + 1) / float(steps);
        Vector3 mid = (r0 + r1) * 0.5f;
        // Outer and inner walls along the whole length.
        b.Quad(d.start + r0 * ro, d.start + r1 * ro, d.end + r1 * ro, d.end + r0 * ro, {u0, 0}, {u1, 0},
               {u1, 1}, {u0, 1}, mid);
        b.Quad(d.start + r0 * ri, d.start + r1 * ri, d.end + r1 * ri, d.end + r0 * ri, {u0, 0}, {u1, 0},
               {u1, 1}, {u0, 1}, -mid);
        // Rims at both ends.
        b.Quad(d.start + r0 * ri, d.start + r1 * ri, d.start + r1 * ro, d.start + r0 * ro, {u0, 0}, {u1, 0},
               {u1, 1}, {u0, 1}, -dir);
        b.Quad(d.end + r0 * ri, d.end + r1 * ri, d.end + r1 * ro, d.end + r0 * ro, {u0, 0}, {u1, 0}, {u1, 1},
               {u0, 1}, dir);
    }
    if (!full) {
        // Walls closing the cut edges of a part arc.
        Vector3 r0 = radial(0), r1 = radial(steps);
        Vector3 out0 = Vector3::Cross(r0, dir), out1 = Vector3::Cross(dir, r1);
        // Each cut faces away from the rest of the arc.
        if (Vector3::Dot(out0, radial(1) - r0) > 0) out0 = -out0;
        if (Vector3::Dot(out1, radial(steps - 1) - r1) > 0) out1 = -out1;
        b.Quad(d.start + r0 * ri, d.start + r0 * ro, d.end + r0 * ro, d.end + r0 * ri, {0, 0}, {1, 0}, {1, 1},
               {0, 1}, out0);
        b.Quad(d.start + r1 * ri, d.start + r1 * ro, d.end + r1 * ro, d.end + r1 * ri, {0, 0}, {1, 0}, {1, 1},
               {0, 1}, out1);
    }
    return b.Finish();
}

}  // namespace Engine::Meshes
