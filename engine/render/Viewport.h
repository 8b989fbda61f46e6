#pragma once
// How the portrait picture sits in a window of any shape.
// The game is designed at 9:16. A window wider than that shows the picture pillarboxed at 9:16
// in the middle (so the track never looks wider than designed and the UI never overflows); a
// taller window uses all of it and keeps the design's horizontal view, opening the vertical
// field of view instead, so a taller phone sees more above and below, never less of the track.
#include "engine/core/Math.h"
#include "engine/core/Rendering.h"

namespace Engine::View {

constexpr int kDesignWidth = 540;
constexpr int kDesignHeight = 960;
constexpr float kDesignAspect = float(kDesignWidth) / float(kDesignHeight);

// The game's rectangle in drawable pixels (origin bottom left), whole pixels.
Rect GameRect(int drawableWidth, int drawableHeight, float designAspect = kDesignAspect);

// A camera's pixel rectangle: its normalised viewport inside the game rectangle.
Rect CameraRect(const Camera& camera, const Rect& gameRect);
Rect CameraRect(const Rect& viewport, const Rect& gameRect);

// Vertical field of view for a camera drawn at `aspect` (width / height).
float EffectiveFieldOfView(float fieldOfView, float aspect, float designAspect = kDesignAspect);

// Projection of a camera at `aspect` under the policy above.
Matrix4x4 Projection(const Camera& camera, float aspect, float designAspect = kDesignAspect);
Matrix4x4 Projection(const Camera::Shot& shot, float aspect, float designAspect = kDesignAspect);

}  // namespace Engine::View
