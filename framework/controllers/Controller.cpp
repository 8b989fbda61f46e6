#include "framework/controllers/Controller.h"

#include "engine/core/Services.h"
#include "engine/input/Input.h"

namespace Korvo::Controllers {

namespace {

// SDL keycode values, as the input layer reports keys.
constexpr int kKeyLeft = 0x40000050;
constexpr int kKeyRight = 0x4000004F;
constexpr int kKeyA = 'a';
constexpr int kKeyD = 'd';
constexpr int kKeySpace = ' ';
constexpr int kKeyReturn = '\r';
constexpr float kStickDeadZone = 0.2f;

const Engine::Input* CurrentInput() {
    return Engine::Services::Current().input;
}

}  // namespace

float Controller::GetWidth() const {
    const Engine::Input* input = CurrentInput();
    return input ? input->GetScreenSize().x : 0.0f;
}

float Controller::GetHeight() const {
    const Engine::Input* input = CurrentInput();
    return input ? input->GetScreenSize().y : 0.0f;
}

Engine::Vector2 Controller::GetMousePosition() const {
    if (virtualHeld) return virtualPosition;
    const Engine::Input* input = CurrentInput();
    return input ? input->GetPointerPosition() : Engine::Vector2{};
}

bool Controller::GetMouseState() const {
    if (virtualHeld) return true;
    const Engine::Input* input = CurrentInput();
    return input && input->GetPointerHeld();
}

void Controller::OnApplicationPause(bool) {}
void Controller::OnApplicationFocus(bool) {}

void Controller::Pause() {
    if (pause) return;
    pause = true;
    OnPause();
}

void Controller::Resume() {
    if (!pause) return;
    pause = false;
    OnResume();
}

void Controller::SwitchPause() {
    if (pause)
        Resume();
    else
        Pause();
}

float Controller::GetSteer() const {
    const Engine::Input* input = CurrentInput();
    if (!input) return 0.0f;
    float steer = 0.0f;
    if (input->GetKey(kKeyLeft) || input->GetKey(kKeyA)) steer -= 1.0f;
    if (input->GetKey(kKeyRight) || input->GetKey(kKeyD)) steer += 1.0f;
    if (input->GetGamepadButton(Engine::GamepadButton::DpadLeft)) steer -= 1.0f;
    if (input->GetGamepadButton(Engine::GamepadButton::DpadRight)) steer += 1.0f;
    // A resting stick is never quite centred.
    float stick = input->GetGamepadAxis(Engine::GamepadAxis::LeftX);
    if (stick > kStickDeadZone || stick < -kStickDeadZone) steer += stick;
    return steer < -1.0f ? -1.0f : steer > 1.0f ? 1.0f : steer;
}

bool Controller::GetConfirm() const {
    const Engine::Input* input = CurrentInput();
    return input && (input->GetKeyDown(kKeySpace) || input->GetKeyDown(kKeyReturn) ||
                     input->GetGamepadButton(Engine::GamepadButton::A));
}

bool Controller::GetKeyDown(int key) const {
    const Engine::Input* input = CurrentInput();
    return input && input->GetKeyDown(key);
}

bool Controller::GetPadButton(Engine::GamepadButton button) const {
    const Engine::Input* input = CurrentInput();
    return input && input->GetGamepadButton(button);
}

void Controller::SetVirtualPointer(bool held, Engine::Vector2 position) {
    virtualHeld = held;
    virtualPosition = position;
}

}  // namespace Korvo::Controllers
