#pragma once
// Internal: where a segment enters a box or a sphere, solved exactly. Bullet's ray casts
// against convex shapes iterate to a tolerance and can be off by a long box's end (a hit on a
// top face the segment passes beyond) or by several hundredths of a unit.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::PhysicsDetail {

struct RayEntry {
    btScalar fraction = 1;  // along the segment, 0 to 1
    btVector3 normal;       // of the face entered, in world space
};

// A segment that starts inside the shape enters no face of it and hits nothing, as in Bullet.
inline bool EnterBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                     const btVector3& to, RayEntry& out) {
    const btTransform back = pose.inverse();
    const btVector3 a = back * from, d = back * to - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar t0 = 0, t1 = 1;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < SIMD_EPSILON) {
            if (a[k] < -half[k] || a[k] > half[k]) return false;
            continue;
        }
        btScalar u = (-half[k] - a[k]) / d[k], v = (half[k] - a[k]) / d[k];
        if (u > v) std::swap(u, v);
        if (u > t0) {
            t0 = u;
            axis = k;
        }
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    out.fraction = t0;
    out.normal = pose.getBasis() * n;
    return true;
}

inline bool EnterSphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& from,
                        const btVector3& to, RayEntry& out) {
    const btVector3 a = from - pose.getOrigin(), d = to - from;
    const btScalar r = sphere.getRadius();
    const btScalar qa = d.dot(d), qb = 2 * a.dot(d), qc = a.dot(a) - r * r;
    if (qc <= 0 || qa < SIMD_EPSILON) return false;  // starts inside, or no segment
    const btScalar disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return false;
    const btScalar t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) return false;
    out.fraction = t;
    out.normal = (a + d * t) / r;
    return true;
}

}  // namespace Engine::PhysicsDetail
