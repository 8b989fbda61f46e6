#pragma once
// Pointer events the UI input module delivers to the topmost element that takes pointer input.
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    Vector2 position;        // screen pixels, origin at the bottom left
    Vector2 canvasPosition;  // canvas units, origin at the centre
    int pointerId = 0;
    GameObject* target = nullptr;
};

// Implemented by components that react to the pointer; the default reactions do nothing.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // A pressed pointer moved: told to the element it pressed, wherever it is now.
    virtual void OnPointerMove(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnSelect(const PointerEventData&) {}
};

}  // namespace Engine
