#pragma once
// Internal: conversions to and from Bullet's types and the small numeric rules the world
// files share.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::PhysicsDetail {

// Broadphase groups: bodies meet everything, static colliders (moving or not) only bodies.
inline constexpr int kBodyGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kAllGroups = -1;

inline constexpr float kMinExtent = 1e-4f;      // a collider scaled to nothing keeps a valid shape
inline constexpr float kPoseEpsilon = 1e-5f;    // below this a recomputed child pose is noise
inline constexpr float kCcdThreshold = 0.5f;    // sweep once a step moves more than this × radius
inline constexpr float kCcdSweptRadius = 0.8f;  // swept sphere, × radius: inside the shape

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
inline float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
inline Vector3 AtLeast(Vector3 v, float m) {
    return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)};
}
inline Vector3 NonZero(Vector3 v) {
    auto fix = [](float f) { return std::fabs(f) < kMinExtent ? (f < 0 ? -kMinExtent : kMinExtent) : f; };
    return {fix(v.x), fix(v.y), fix(v.z)};
}

inline bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPoseEpsilon * kPoseEpsilon &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1 - kPoseEpsilon;
}

// World placement of an object, without its scale.
inline btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
}

// Unity-style drag (speed lost per second, linear in dt) as Bullet's per-second damping.
inline btScalar DampingFor(float drag, float dt) {
    float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return btScalar(1.0f - std::pow(keep, 1.0f / dt));
}

}  // namespace Engine::PhysicsDetail
