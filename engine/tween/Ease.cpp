#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine::Tween {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPiF;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Elastic {
    float a, p, s;
    Elastic(float amplitude, float period, float defaultPeriod) {
        p = period > 0 ? period : defaultPeriod;
        if (amplitude < 1.0f) {
            a = 1.0f;
            s = p / 4.0f;
        } else {
            a = amplitude;
            s = p / kTwoPi * std::asin(1.0f / a);
        }
    }
    // a * 2^(10u) * sin((u - s) * 2pi / p) for u = t - 1 <= 0
    float Wave(float u, float sign) const {
        return a * std::exp2(sign * 10.0f * u) * std::sin((u - s) * kTwoPi / p);
    }
};

float Curve(Ease ease, float t, float amplitude, float period) {
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPiF / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPiF * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InBack: {
            float s = amplitude != 0 ? amplitude : kBackOvershoot;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            float s = amplitude != 0 ? amplitude : kBackOvershoot;
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float s = (amplitude != 0 ? amplitude : kBackOvershoot) * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InElastic: {
            Elastic e(amplitude, period, kElasticPeriod);
            return -e.Wave(t - 1.0f, 1.0f);
        }
        case Ease::OutElastic: {
            Elastic e(amplitude, period, kElasticPeriod);
            // Mirror of InElastic: a * 2^(-10t) * sin((t - s) * 2pi / p) + 1
            return e.a * std::exp2(-10.0f * t) * std::sin((t - e.s) * kTwoPi / e.p) + 1.0f;
        }
        case Ease::InOutElastic: {
            Elastic e(amplitude, period, kElasticInOutPeriod);
            float u = 2.0f * t - 1.0f;
            if (u < 0) return -0.5f * e.Wave(u, 1.0f);
            return 0.5f * e.a * std::exp2(-10.0f * u) * std::sin((u - e.s) * kTwoPi / e.p) + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float amplitude, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, amplitude, period);
}

}  // namespace Engine::Tween
