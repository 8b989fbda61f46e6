#include "game/core/VirtualPointer.h"

#include "engine/core/Pointer.h"
#include "framework/pages/Button.h"
#include "framework/utils/Math.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

namespace {
// A pointer id no finger or mouse uses.
constexpr int kVirtualId = 100;
}  // namespace

void VirtualPointer::Update() {
    if (!controller || !touchArea) return;
    if (controller->state == Controller::MENU && controller->GetConfirm() && confirm) {
        confirm();
        return;
    }
    float steer = controller->GetSteer();
    if (!held) {
        // A real finger has the touch area; the keys wait for it to lift.
        if (steer == 0 || controller->GetMouseState()) return;
        Press();
    } else if (steer == 0) {
        Release();
        return;
    }
    float width = controller->GetWidth();
    x = Math::Range(x + steer * speed * width, 0.0f, width);
    Engine::Vector2 at{x, controller->GetHeight() * 0.5f};
    controller->SetVirtualPointer(true, at);
    touchArea->OnPointerMove(Event(at));
}

Engine::PointerEventData VirtualPointer::Event(Engine::Vector2 at) {
    Engine::PointerEventData data;
    data.position = at;
    data.pointerId = kVirtualId;
    return data;
}

void VirtualPointer::Press() {
    held = true;
    x = controller->GetWidth() * 0.5f;
    Engine::Vector2 at{x, controller->GetHeight() * 0.5f};
    controller->SetVirtualPointer(true, at);
    touchArea->OnPointerDown(Event(at));
}

void VirtualPointer::Release() {
    held = false;
    touchArea->OnPointerUp(Event({x, controller->GetHeight() * 0.5f}));
    controller->SetVirtualPointer(false, {});
}

}  // namespace Korvo::Application
