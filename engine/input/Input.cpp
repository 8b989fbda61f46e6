#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

bool Contains(const std::vector<GameObject*>& v, const GameObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
}

bool Contains(const std::vector<int>& v, int k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

}  // namespace

Input::Input(Scene& s, const UI::CanvasLayout& l) : scene(s), layout(l) {
    queue.reserve(256);
    processing.reserve(256);
    chain.reserve(32);
    keysHeld.reserve(32);
    keysPressed.reserve(32);
    keysReleased.reserve(32);
    for (Pointer& p : pointers) p.hovered.reserve(32);
    screenSize = layout.GetScreenArea().Size();
    scene.AddObserver(this);
}

Input::~Input() {
    scene.RemoveObserver(this);
}

void Input::Queue(const InputEvent& event) {
    queue.push_back(event);
}

void Input::Run(float) {
    pressedThisFrame = releasedThisFrame = false;
    wheel = 0;
    keysPressed.clear();
    keysReleased.clear();
    // Handlers may queue events; those wait for the next frame.
    std::swap(queue, processing);
    for (const InputEvent& e : processing) Handle(e);
    processing.clear();
    if (!focused) return;
    for (Pointer& p : pointers)
        if (p.used && p.counted && (p.down || !p.touch) && (p.touch || mouseSeen))
            UpdateHover(p, HitObject(p.position));
}

void Input::Handle(const InputEvent& raw) {
    InputEvent e = raw;
    e.position = Vector2::Scale(raw.position, pixelRatio);
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            PointerDown(e);
            break;
        case InputEvent::Type::PointerUp:
            PointerUp(e);
            break;
        case InputEvent::Type::PointerMove:
            PointerMove(e);
            break;
        case InputEvent::Type::PointerLeft:
            // Outside the window the mouse hovers nothing until it moves back in.
            mouseSeen = false;
            for (Pointer& p : pointers)
                if (p.used && !p.touch && !p.down) UpdateHover(p, nullptr);
            break;
        case InputEvent::Type::Wheel:
            wheel += e.value;
            break;
        case InputEvent::Type::KeyDown:
            if (!Contains(keysHeld, e.key)) {
                keysHeld.push_back(e.key);
                keysPressed.push_back(e.key);
            }
            break;
        case InputEvent::Type::KeyUp:
            if (Contains(keysHeld, e.key)) {
                std::erase(keysHeld, e.key);
                keysReleased.push_back(e.key);
            }
            break;
        case InputEvent::Type::WindowResized:
            screenSize = {float(e.width), float(e.height)};
            break;
        case InputEvent::Type::FocusLost:
        case InputEvent::Type::WindowMinimized:
            // Releases may never arrive while away; nothing stays pressed.
            focused = false;
            Cancel();
            break;
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::WindowRestored:
            focused = true;
            break;
        case InputEvent::Type::GamepadAxis:
        case InputEvent::Type::GamepadButtonDown:
        case InputEvent::Type::GamepadButtonUp:
        case InputEvent::Type::GamepadRemoved:
            Gamepad(e);
            break;
        case InputEvent::Type::Quit:
            break;
    }
}

Input::Pointer* Input::Find(int id, bool touch) {
    for (Pointer& p : pointers)
        if (p.used && p.id == id && p.touch == touch) return &p;
    return nullptr;
}

Input::Pointer* Input::Acquire(int id, bool touch) {
    if (Pointer* p = Find(id, touch)) return p;
    for (Pointer& p : pointers)
        if (!p.used) {
            p.used = true;
            p.id = id;
            p.touch = touch;
            p.down = false;
            p.counted = true;
            p.pressed = nullptr;
            p.hovered.clear();
            return &p;
        }
    return nullptr;
}

void Input::Release(Pointer& p) {
    p.used = false;
    p.down = false;
    p.pressed = nullptr;
    p.hovered.clear();
}

bool Input::IsMain(const Pointer& p) const {
    if (!p.touch) return true;
    if (!p.down || !p.counted) return false;
    for (const Pointer& o : pointers)
        if (o.used && o.touch && o.down && o.counted && o.order < p.order) return false;
    return true;
}

void Input::PointerDown(const InputEvent& e) {
    Pointer* p = nullptr;
    if (e.touch) {
        if (Find(e.pointerId, true)) return;  // a repeated landing
        p = Acquire(e.pointerId, true);
        if (!p) return;
        p->counted = multiTouch || fingersDown == 0;
        p->order = ++landings;
        ++fingersDown;
    } else {
        p = Acquire(e.pointerId, false);
        if (!p || p->down) return;
        mouseSeen = true;
    }
    p->down = true;
    if (!p->counted) return;
    p->position = e.position;
    if (IsMain(*p)) pointerPosition = e.position;
    pressedThisFrame = true;

    GameObject* target = HitObject(e.position);
    if (!target && outside && !layout.GetScreenArea().Contains(e.position)) target = outside();
    UpdateHover(*p, target);
    GameObject* handler = HandlerOf(target);
    p->pressed = handler;
    Send(handler, &PointerHandler::OnPointerDown, *p, target);
    if (handler != selected) {
        selected = handler;
        Send(handler, &PointerHandler::OnSelect, *p, target);
    }
}

void Input::PointerUp(const InputEvent& e) {
    Pointer* p = Find(e.pointerId, e.touch);
    if (!p || !p->down) return;
    if (e.touch) {
        fingersDown = std::max(0, fingersDown - 1);
        if (!p->counted) {
            Release(*p);
            return;
        }
    }
    p->position = e.position;
    if (IsMain(*p)) pointerPosition = e.position;
    releasedThisFrame = true;

    GameObject* target = HitObject(e.position);
    GameObject* pressed = p->pressed;
    p->pressed = nullptr;
    p->down = false;
    Send(pressed, &PointerHandler::OnPointerUp, *p, target);
    if (pressed && HandlerOf(target) == pressed) Send(pressed, &PointerHandler::OnPointerClick, *p, target);
    if (e.touch) {
        UpdateHover(*p, nullptr);  // a lifted finger hovers nothing
        Release(*p);
        // The next finger still down becomes the main pointer where it is now.
        for (const Pointer& o : pointers)
            if (o.used && o.touch && IsMain(o)) pointerPosition = o.position;
    } else {
        UpdateHover(*p, target);
    }
}

void Input::PointerMove(const InputEvent& e) {
    Pointer* p = e.touch ? Find(e.pointerId, true) : Acquire(e.pointerId, false);
    if (!p || (e.touch && (!p->down || !p->counted))) return;
    if (!e.touch) mouseSeen = true;
    p->position = e.position;
    if (IsMain(*p)) pointerPosition = e.position;
    GameObject* target = HitObject(e.position);
    UpdateHover(*p, target);
    if (p->down && p->counted) Send(p->pressed, &PointerHandler::OnPointerMove, *p, target);
}

void Input::Cancel() {
    for (Pointer& p : pointers) {
        if (!p.used) continue;
        if (p.down && p.counted) {
            GameObject* pressed = p.pressed;
            p.pressed = nullptr;
            p.down = false;
            Send(pressed, &PointerHandler::OnPointerUp, p, nullptr);
            releasedThisFrame = true;
        }
        UpdateHover(p, nullptr);
        if (p.touch) Release(p);
    }
    fingersDown = 0;
    for (int key : keysHeld) keysReleased.push_back(key);
    keysHeld.clear();
}

Input::Pad* Input::PadFor(int id, bool allocate) {
    for (Pad& p : pads)
        if (p.id == id) return &p;
    if (!allocate) return nullptr;
    for (Pad& p : pads)
        if (p.id < 0) {
            p = Pad{};
            p.id = id;
            return &p;
        }
    return nullptr;  // more pads than slots: ignored
}

void Input::Gamepad(const InputEvent& e) {
    bool removed = e.type == InputEvent::Type::GamepadRemoved;
    Pad* pad = PadFor(e.pad, !removed);
    if (!pad) return;
    switch (e.type) {
        case InputEvent::Type::GamepadAxis:
            if (e.axis >= 0 && e.axis < int(GamepadAxis::Count))
                pad->axes[size_t(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        case InputEvent::Type::GamepadButtonDown:
            if (e.button >= 0 && e.button < int(GamepadButton::Count)) pad->buttons |= 1u << e.button;
            break;
        case InputEvent::Type::GamepadButtonUp:
            if (e.button >= 0 && e.button < int(GamepadButton::Count)) pad->buttons &= ~(1u << e.button);
            break;
        default:
            *pad = Pad{};
            break;
    }
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
    float best = 0;
    for (const Pad& p : pads) {
        float v = p.id < 0 ? 0.0f : p.axes[size_t(axis)];
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool Input::GetGamepadButton(GamepadButton button) const {
    for (const Pad& p : pads)
        if (p.id >= 0 && (p.buttons & (1u << unsigned(button)))) return true;
    return false;
}

GameObject* Input::HitObject(Vector2 position) {
    Graphic* g = raycaster.Raycast(scene, layout, position);
    return g ? &g->GetGameObject() : nullptr;
}

GameObject* Input::HandlerOf(GameObject* object) {
    for (GameObject* o = object; o;) {
        for (const auto& c : o->GetAllComponents())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return o;
        Transform* parent = o->GetTransform().GetParent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

void Input::UpdateHover(Pointer& p, GameObject* target) {
    if (p.hovered.empty() ? target == nullptr : p.hovered.front() == target) return;
    chain.clear();
    for (GameObject* o = target; o;) {
        chain.push_back(o);
        Transform* parent = o->GetTransform().GetParent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    // Leave what is no longer under the pointer, then enter the new part, target first.
    for (size_t i = 0; i < p.hovered.size();) {
        GameObject* o = p.hovered[i];
        if (Contains(chain, o)) {
            ++i;
            continue;
        }
        p.hovered.erase(p.hovered.begin() + std::ptrdiff_t(i));
        Send(o, &PointerHandler::OnPointerExit, p, target);
    }
    for (GameObject* o : chain)
        if (!Contains(p.hovered, o)) Send(o, &PointerHandler::OnPointerEnter, p, target);
    // Keep the hovered list ordered like the chain.
    p.hovered.clear();
    p.hovered.insert(p.hovered.end(), chain.begin(), chain.end());
}

void Input::Send(GameObject* object, Handler handler, const Pointer& p, GameObject* target) {
    if (!object) return;
    PointerEventData data;
    data.position = p.position;
    data.canvasPosition = layout.ScreenToCanvas(p.position);
    data.pointerId = p.id;
    data.target = target;
    // By index: a handler may add components to its object.
    const auto& components = object->GetAllComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && c->IsActiveAndEnabled()) (h->*handler)(data);
    }
}

bool Input::GetPointerHeld() const {
    for (const Pointer& p : pointers)
        if (p.used && p.down && p.counted) return true;
    return false;
}

int Input::GetTouchCount() const {
    int n = 0;
    for (const Pointer& p : pointers)
        if (p.used && p.touch && p.down && p.counted) ++n;
    return n;
}

Input::Touch Input::GetTouch(int index) const {
    // Fingers in landing order without sorting: pick the index-th smallest order.
    uint64_t after = 0;
    const Pointer* found = nullptr;
    for (int k = 0; k <= index; ++k) {
        found = nullptr;
        for (const Pointer& p : pointers)
            if (p.used && p.touch && p.down && p.counted && p.order > after &&
                (!found || p.order < found->order))
                found = &p;
        if (!found) return {};
        after = found->order;
    }
    return found ? Touch{found->id, found->position} : Touch{};
}

bool Input::GetKey(int key) const {
    return Contains(keysHeld, key);
}
bool Input::GetKeyDown(int key) const {
    return Contains(keysPressed, key);
}
bool Input::GetKeyUp(int key) const {
    return Contains(keysReleased, key);
}

GameObject* Input::GetPressed(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.used && p.id == pointerId && p.down) return p.pressed;
    return nullptr;
}

void Input::OnComponentDestroyed(Component& component) {
    // The object is about to be freed: forget it without events.
    GameObject* o = &component.GetGameObject();
    if (selected == o) selected = nullptr;
    for (Pointer& p : pointers) {
        if (p.pressed == o) p.pressed = nullptr;
        std::erase(p.hovered, o);
    }
}

}  // namespace Engine
