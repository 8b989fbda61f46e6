#pragma once
// Pointer and keyboard input for the game. The window (or a test) queues platform events; the
// loop's input stage processes them on the main thread, updates the state game code reads and
// sends pointer events to the UI:
//  - enter and exit as a pointer moves over elements (each object from the hit element up to
//    the canvas receives them, as hover is shared with ancestors); a finger enters on touch
//    and exits on release;
//  - down to the nearest object, from the topmost hit element up, with a PointerHandler;
//    up goes to that same object wherever the pointer is; click follows the up when the
//    release finds that same object;
//  - select goes with down to the pressed object when the selection changes to it; a press
//    on nothing clears the selection.
// Elements that are not interactable (UIButton or CanvasGroup) are still hit and receive
// every event; their handlers decide what to do. Handlers run only while active and enabled.
// With multi-touch off only the first finger counts: fingers that land while it (or any other
// finger) is down are ignored until every finger is up.
// Positions are drawable pixels with the origin at the bottom left; event positions in window
// pixels are scaled by the pixel ratio (drawable / window size, above 1 on HiDPI screens).
// Handlers get PointerEventData with `target` = the element under the pointer (or null).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Pointer.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Raycaster.h"

namespace Engine {

class Input final : public FrameStage, public SceneObserver {
public:
    static constexpr int kMaxPointers = 11;  // the mouse and ten fingers

    struct Touch {
        int pointerId = 0;
        Vector2 position;
    };

    // Must not outlive `scene`; the layout is the one the UI is drawn with.
    Input(Scene& scene, const UI::CanvasLayout& layout);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void Queue(const InputEvent& event);
    // What the next input stage will handle, oldest first (a recording takes it from here).
    const std::vector<InputEvent>& Queued() const { return queue; }
    // The loop's input stage: handles the queued events, then refreshes hover under pointers
    // that did not move (the interface may have moved under them).
    void Run(float dt) override;

    // Main pointer: the mouse, or the first finger still down.
    Vector2 GetPointerPosition() const { return pointerPosition; }
    Vector2 GetPointerCanvasPosition() const { return layout.ScreenToCanvas(pointerPosition); }
    bool GetPointerHeld() const;
    bool GetPointerPressed() const { return pressedThisFrame; }
    bool GetPointerReleased() const { return releasedThisFrame; }

    // Mouse-wheel notches this frame, positive away from the user; 0 without a wheel.
    float GetWheel() const { return wheel; }

    int GetTouchCount() const;
    // The i-th counted finger that is down, in landing order.
    Touch GetTouch(int index) const;

    void SetMultiTouchEnabled(bool enabled) { multiTouch = enabled; }
    bool IsMultiTouchEnabled() const { return multiTouch; }

    // Drawable size in pixels: set by resize events, or directly.
    Vector2 GetScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 size) { screenSize = size; }
    bool HasFocus() const { return focused; }
    void SetPixelRatio(Vector2 ratio) { pixelRatio = ratio; }

    // Keys by SDL keycode value.
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;

    // Game controllers, hot-plugged: the stick value of largest magnitude among connected pads
    // (0 with none), and whether any pad holds the button.
    float GetGamepadAxis(GamepadAxis axis) const;
    bool GetGamepadButton(GamepadButton button) const;

    // Where a press outside the canvas's screen area goes (a side bar of a wide window): the
    // object `outside` names at that press, or nowhere when it names none or is unset. What
    // lies inside the canvas keeps its own hit areas.
    void SetOutside(std::function<GameObject*()> target) { outside = std::move(target); }

    GameObject* GetSelected() const { return selected; }
    // The object whose handlers got the last down of `pointerId`, while it is held.
    GameObject* GetPressed(int pointerId) const;

    void OnComponentDestroyed(Component& component) override;

private:
    struct Pointer {
        bool used = false;
        int id = 0;
        bool touch = false;
        bool down = false;
        bool counted = true;  // false for a finger ignored with multi-touch off
        uint64_t order = 0;   // landing order of fingers
        Vector2 position;
        GameObject* pressed = nullptr;
        std::vector<GameObject*> hovered;  // target first, then ancestors
    };
    using Handler = void (PointerHandler::*)(const PointerEventData&);

    void Handle(const InputEvent& raw);
    void PointerDown(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void Cancel();
    Pointer* Find(int id, bool touch);
    Pointer* Acquire(int id, bool touch);
    void Release(Pointer& p);
    bool IsMain(const Pointer& p) const;

    GameObject* HitObject(Vector2 position);
    static GameObject* HandlerOf(GameObject* object);
    void UpdateHover(Pointer& p, GameObject* target);
    void Send(GameObject* object, Handler handler, const Pointer& p, GameObject* target);

    Scene& scene;
    const UI::CanvasLayout& layout;
    UI::Raycaster raycaster;
    std::vector<InputEvent> queue, processing;
    std::array<Pointer, kMaxPointers> pointers;
    std::vector<GameObject*> chain;
    std::vector<int> keysHeld, keysPressed, keysReleased;
    struct Pad {
        int id = -1;  // -1: free slot
        std::array<float, size_t(GamepadAxis::Count)> axes{};
        uint32_t buttons = 0;
    };
    static constexpr int kMaxPads = 4;
    Pad* PadFor(int id, bool allocate);
    void Gamepad(const InputEvent& e);

    std::array<Pad, kMaxPads> pads;
    GameObject* selected = nullptr;
    std::function<GameObject*()> outside;
    Vector2 pointerPosition;
    Vector2 screenSize;
    Vector2 pixelRatio{1, 1};
    uint64_t landings = 0;
    int fingersDown = 0;  // every finger on the screen, counted or not
    bool multiTouch = true;
    bool mouseSeen = false;
    bool focused = true;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    float wheel = 0;
};

}  // namespace Engine
