#pragma once
// Which UI element is under a screen point: the last drawn Graphic that takes pointer input
// (raycastTarget, enabled, active) whose rectangle holds the point, inside every mask above it.
// A canvas group with blocksRaycasts off hides its whole subtree from the pointer; its alpha and
// interactable flag do not (a faded or disabled element is still hit; its handler decides).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UI.h"
#include "engine/ui/Affine.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ComponentKinds.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Engine::UI {

class Raycaster {
public:
    // `screenPoint` in drawable pixels, origin at the bottom left. Sizes the canvas roots first.
    Graphic* Raycast(Scene& scene, const CanvasLayout& layout, Vector2 screenPoint);

private:
    void Walk(const Transform& t);
    bool Inside(const Transform& t, const Rect& local) const;

    std::vector<Canvas*> canvases;
    ComponentKinds kinds;
    Affine canvasToPixels;
    Vector2 point;
    Graphic* hit = nullptr;
};

}  // namespace Engine::UI
