#include "engine/ui/CanvasOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine::UI {

void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Transform* t : scene.GetUIRoots()) {
        GameObject& o = t->GetGameObject();
        if (!o.ActiveInHierarchy()) continue;
        auto* canvas = o.GetComponent<Canvas>();
        if (!canvas || !canvas->IsEnabled()) continue;
        // Insertion keeps hierarchy order among equal sorting orders and never allocates a buffer.
        auto pos = out.end();
        while (pos != out.begin() && (*(pos - 1))->sortingOrder > canvas->sortingOrder) --pos;
        out.insert(pos, canvas);
    }
}

}  // namespace Engine::UI
