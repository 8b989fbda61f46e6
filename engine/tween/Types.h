#pragma once
// Value types shared by the tween handles and the manager.
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"

namespace Engine::Tween {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

using Callback = Engine::InlineFunction<void()>;
template <class T>
using Getter = Engine::InlineFunction<T()>;
template <class T>
using Setter = Engine::InlineFunction<void(const T&)>;
using DeltaFn = Engine::InlineFunction<void(const Vector3&)>;

// The value types a To tween can animate.
template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

}  // namespace Engine::Tween
