#pragma once
// Internal: tweenable values packed into four floats, and how they interpolate.
#include "engine/core/Math.h"

namespace Engine::Tween::Detail {

enum class ValueType : uint8_t { Float, Vector2, Vector3, Color, Quaternion };

struct Packed {
    float v[4] = {0, 0, 0, 0};
};

inline Packed Pack(float x) {
    return {{x, 0, 0, 0}};
}
inline Packed Pack(Vector2 x) {
    return {{x.x, x.y, 0, 0}};
}
inline Packed Pack(Vector3 x) {
    return {{x.x, x.y, x.z, 0}};
}
inline Packed Pack(Color x) {
    return {{x.r, x.g, x.b, x.a}};
}
inline Packed Pack(Quaternion x) {
    return {{x.x, x.y, x.z, x.w}};
}

template <class T>
T Unpack(const Packed& p);
template <>
inline float Unpack<float>(const Packed& p) {
    return p.v[0];
}
template <>
inline Vector2 Unpack<Vector2>(const Packed& p) {
    return {p.v[0], p.v[1]};
}
template <>
inline Vector3 Unpack<Vector3>(const Packed& p) {
    return {p.v[0], p.v[1], p.v[2]};
}
template <>
inline Color Unpack<Color>(const Packed& p) {
    return {p.v[0], p.v[1], p.v[2], p.v[3]};
}
template <>
inline Quaternion Unpack<Quaternion>(const Packed& p) {
    return {p.v[0], p.v[1], p.v[2], p.v[3]};
}

// Component-wise a + (b - a) * t (t may leave 0..1 for overshooting eases);
// quaternions take the shorter arc.
Packed Interpolate(ValueType type, const Packed& a, const Packed& b, float t);
// Shift start and end of an incremental loop by one more change (end - start).
void ShiftIncrement(ValueType type, Packed& from, Packed& to, int cycles);

Quaternion SlerpShort(Quaternion a, Quaternion b, float t);

}  // namespace Engine::Tween::Detail
