#pragma once
// Trail recording: a point where the object has moved far enough while emitting, points older
// than the trail's time dropped. The ribbon's head is drawn at the object itself.
#include "engine/core/Math.h"
#include "engine/core/Rendering.h"

namespace Engine::Trails {

// `now` is the presentation clock in seconds; `head` the object's world position.
void Record(TrailRenderer& trail, Vector3 head, float now);

// Drops points that have outlived the trail's time (oldest first, so a prefix).
void DropOld(TrailRenderer& trail, float now);

Bounds ComputeBounds(const TrailRenderer& trail, Vector3 head);

}  // namespace Engine::Trails
