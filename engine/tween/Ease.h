#pragma once
// The standard easing curves.

namespace Engine::Tween {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Eased progress for t in 0..1 (clamped); 0 maps to 0 and 1 to 1 exactly.
// Back: amplitude is the overshoot (0 = 1.70158). Elastic: amplitude below 1 means 1,
// period 0 means 0.3 (0.45 for in-out). Unset evaluates as OutQuad.
float Evaluate(Ease ease, float t, float amplitude = 0, float period = 0);

}  // namespace Engine::Tween
