#include "engine/ui/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine::UI {

void CanvasLayout::Apply(Canvas& canvas) const {
    RectTransform* root = canvas.GetGameObject().GetRectTransform();
    if (!root) return;
    Vector2 size = CanvasSizeFor(canvas);
    // Resizing relays out the whole tree, so only when the screen really changed.
    if (!(root->GetSize() == size)) root->SetRootSize(size);
}

void CanvasLayout::Apply(Scene& scene) const {
    for (Transform* t : scene.GetUIRoots()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) Apply(*canvas);
    }
}

CanvasMapping CanvasLayout::MappingFor(const Canvas& canvas) const {
    float scale = ScaleFor(canvas);
    Rect local{};
    if (const RectTransform* root = canvas.GetGameObject().GetRectTransform()) local = root->GetRect();
    // The root's rectangle covers the area exactly; its local origin is the pivot.
    return {scale, area.Min() - local.Min() * scale};
}

Vector2 CanvasLayout::ScreenToCanvas(Vector2 pixels) const {
    Canvas reference;
    return (pixels - area.Center()) / reference.ScaleFor(area.Size());
}

Vector2 CanvasLayout::CanvasToScreen(Vector2 canvas) const {
    Canvas reference;
    return area.Center() + canvas * reference.ScaleFor(area.Size());
}

}  // namespace Engine::UI
