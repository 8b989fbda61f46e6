#include "engine/core/RectTransform.h"

namespace Engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Vector2 RectTransform::GetSize() const {
    if (isRoot) return rootSize;
    auto* p = dynamic_cast<const RectTransform*>(GetParent());
    Vector2 parentSize = p ? p->GetSize() : Vector2{};
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::GetRect() const {
    Vector2 s = GetSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::Reference() const {
    if (isRoot) return {};
    auto* p = dynamic_cast<const RectTransform*>(GetParent());
    Rect pr = p ? p->GetRect() : Rect{};
    Vector2 amin = pr.Min() + Vector2::Scale(pr.Size(), anchorMin);
    Vector2 amax = pr.Min() + Vector2::Scale(pr.Size(), anchorMax);
    return Lerp(amin, amax, pivot);
}

void RectTransform::Relayout() {
    if (!isRoot) {
        Vector2 reference = Reference();
        localPosition.x = reference.x + anchoredPosition.x;
        localPosition.y = reference.y + anchoredPosition.y;
    }
    MarkDirty();
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (Transform* c : GetChildren())
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition = p;
    Relayout();
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    localPosition.z = p.z;
    SetAnchoredPosition({p.x, p.y});
}

void RectTransform::SetSizeDelta(Vector2 s) {
    sizeDelta = s;
    Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 p) {
    pivot = p;
    Relayout();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Relayout();
}

void RectTransform::SetRootSize(Vector2 size) {
    isRoot = true;
    rootSize = size;
    Relayout();
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Keep the anchored position the authority: solve it from the wanted local position.
    Vector3 before = localPosition;
    Vector2 offset{p.x - before.x, p.y - before.y};
    localPosition.z = p.z;
    SetAnchoredPosition(anchoredPosition + offset);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    if (!worldPositionStays) {
        // Keeping the local placement keeps the authored layout: anchors and anchored position.
        Relayout();
        return;
    }
    // The world placement is what SetParent settled on; the anchored position follows from it.
    anchoredPosition = Vector2{localPosition.x, localPosition.y} - Reference();
    MarkDirty();
    RelayoutChildren();
}

}  // namespace Engine
