#pragma once
// A UI placement: anchored position (with z), size, anchors and pivot inside the parent's rectangle.
#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 p);
    Vector3 GetAnchoredPosition3D() const {
        return {anchoredPosition.x, anchoredPosition.y, localPosition.z};
    }
    void SetAnchoredPosition3D(Vector3 p);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 s);
    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 p);
    // Gives the rectangle this size under its current anchors.
    void SetSize(Vector2 size) { SetSizeDelta(size - (GetSize() - sizeDelta)); }
    // Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();

    // The rectangle in local space (origin at the pivot).
    Rect GetRect() const;
    Vector2 GetSize() const;
    // Only for the root of a canvas, whose size comes from the screen.
    void SetRootSize(Vector2 size);

    void SetLocalPosition(Vector3 p) override;

protected:
    void OnParentChanged(bool worldPositionStays) override;

private:
    void Relayout();
    Vector2 Reference() const;
    void RelayoutChildren();
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    bool isRoot = false;
    Vector2 rootSize;
};

}  // namespace Engine
