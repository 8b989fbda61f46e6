#pragma once
// Internal: the offset of a shake at a point of its progress. Each shake point is derived
// from the tween's seed and its index alone, so any moment (also played backwards) is cheap.
#include "engine/core/Math.h"

namespace Engine::Tween::Detail {

struct ShakeParams;

// progress 0..1 along the shake; 0 and 1 give a zero offset.
Vector3 ShakeOffset(const ShakeParams& shake, float progress);

}  // namespace Engine::Tween::Detail
