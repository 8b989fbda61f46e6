#pragma once
// The canvases of a scene in drawing order: by sorting order, then hierarchy order.
#include <vector>

#include "engine/core/UI.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {

// Active, enabled canvases on root objects with a rectangle; `out` is cleared first.
void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);

}  // namespace Engine::UI
