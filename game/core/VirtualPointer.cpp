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
    controller->SetVirtualPointer(true, {x, controller->GetHeight() * 0.5f});
}

void VirtualPointer::Press() {
    held = true;
    x = controller->GetWidth() * 0.5f;
    Engine::Vector2 at{x, controller->GetHeight() * 0.5f};
    controller->SetVirtualPointer(true, at);
    Engine::PointerEventData data;
    data.position = at;
    data.pointerId = kVirtualId;
    touchArea->OnPointerDown(data);
}

void VirtualPointer::Release() {
    held = false;
    Engine::PointerEventData data;
    data.position = controller->GetMousePosition();
    data.pointerId = kVirtualId;
    touchArea->OnPointerUp(data);
    controller->SetVirtualPointer(false, {});
}

}  // namespace Korvo::Application
