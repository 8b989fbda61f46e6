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
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            if (!group->blocksRaycasts) return;
        } else if (dynamic_cast<const Mask*>(c.get())) {
            masked = true;
        }
    }
    const RectTransform* rt = object.GetRectTransform();
    if (rt) {
        Rect r = rt->GetRect();
        bool inside = Inside(t, r);
        for (const auto& c : components) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic && graphic->IsEnabled() && graphic->raycastTarget && inside) hit = graphic;
        }
        if (masked && !inside) return;
    }
    for (const Transform* child : t.GetChildren()) Walk(*child);
}

}  // namespace Engine::UI
