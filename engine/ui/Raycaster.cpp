#include "engine/ui/Raycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasOrder.h"

namespace Engine::UI {

Graphic* Raycaster::Raycast(Scene& scene, const CanvasLayout& layout, Vector2 screenPoint) {
    layout.Apply(scene);
    CollectCanvases(scene, canvases);
    point = screenPoint;
    hit = nullptr;
    for (Canvas* canvas : canvases) {
        const RectTransform* root = canvas->GetGameObject().GetRectTransform();
        canvasToPixels = layout.MappingFor(*canvas).ToPixelsAffine() * Affine::From(root->GetWorldToLocal());
        Walk(*root);
    }
    return hit;
}

bool Raycaster::Inside(const Transform& t, const Rect& local) const {
    Affine toPixels = canvasToPixels * Affine::From(t.GetLocalToWorld()), toLocal;
    if (!toPixels.Invert(toLocal)) return false;
    return local.Contains(toLocal.Apply(point));
}

void Raycaster::Walk(const Transform& t) {
    const GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.GetAllComponents();
    bool masked = false;
    for (const auto& c : components) {
        if (!c->IsEnabled()) continue;
        uint8_t kind = kinds.Of(*c);
        if ((kind & kKindCanvasGroup) && !static_cast<const CanvasGroup&>(*c).blocksRaycasts) return;
        if (kind & kKindMask) masked = true;
    }
    const RectTransform* rt = object.GetRectTransform();
    if (rt) {
        Rect r = rt->GetRect();
        bool inside = Inside(t, r);
        if (inside)
            for (const auto& c : components)
                if ((kinds.Of(*c) & kKindGraphic) && c->IsEnabled()) {
                    auto* graphic = static_cast<Graphic*>(c.get());
                    if (graphic->raycastTarget) hit = graphic;
                }
        if (masked && !inside) return;
    }
    for (const Transform* child : t.GetChildren()) Walk(*child);
}

}  // namespace Engine::UI
