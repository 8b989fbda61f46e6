#include "engine/tween/detail/Values.h"

#include <cmath>

namespace Engine::Tween::Detail {
namespace {

Quaternion Normalize(Quaternion q) {
    float len = std::sqrt(Quaternion::Dot(q, q));
    if (len < 1e-12f) return Quaternion::Identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

Quaternion SlerpShort(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Packed Interpolate(ValueType type, const Packed& a, const Packed& b, float t) {
    if (type == ValueType::Quaternion) {
        return Pack(SlerpShort(Unpack<Quaternion>(a), Unpack<Quaternion>(b), t));
    }
    Packed r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
}

void ShiftIncrement(ValueType type, Packed& from, Packed& to, int cycles) {
    if (cycles <= 0) return;
    if (type == ValueType::Quaternion) {
        // The per-cycle rotation is to * from^-1; apply it once more per cycle.
        Quaternion a = Normalize(Unpack<Quaternion>(from));
        Quaternion b = Normalize(Unpack<Quaternion>(to));
        Quaternion step = b * a.Inverse();
        for (int c = 0; c < cycles; ++c) {
            a = b;
            b = Normalize(step * b);
        }
        from = Pack(a);
        to = Pack(b);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        float change = (to.v[i] - from.v[i]) * static_cast<float>(cycles);
        from.v[i] += change;
        to.v[i] += change;
    }
}

}  // namespace Engine::Tween::Detail
