#include "engine/core/UI.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

float Canvas::ScaleFor(Vector2 screen) const {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // Blend width and height matching in log space, as canvas scalers do.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>(); group && group->IsEnabled())
            alpha *= group->alpha;
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
            group && group->IsEnabled() && !group->interactable)
            return false;
    return true;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = GetGameObject().GetRectTransform()) {
        Vector2 s = sprite->Size();
        // Fill the anchor span exactly: size delta is what remains beyond stretched anchors.
        if (rt->GetAnchorMin() == rt->GetAnchorMax()) rt->SetSizeDelta(s);
    }
}

}  // namespace Engine
