#include "game/core/PageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

namespace {

// SDL keycode values, as the input layer reports keys.
constexpr int kKeyEscape = 0x1B;
constexpr int kKeyP = 'p';
constexpr int kKeySpace = ' ';
constexpr int kKeyReturn = '\r';
constexpr int kKeyPadEnter = 0x40000058;
constexpr double kSeen = 0.5;

bool Live(const Korvo::Node& node) {
    return node.states.create && node.GetGameObject().ActiveInHierarchy();
}

// Past half its fade and size in, as its page's own entrance draws it.
bool Seen(Korvo::Entities::Button& button) {
    Engine::CanvasGroup* group = button.components.canvasRenderer;
    double fade = group ? Node_Color::GetFade(&button, group) : Node_Color::GetFade(&button);
    return fade >= kSeen && Node_Scale::GetScale(&button) >= kSeen;
}

// Only what a finger could tap now: live, drawn and interactable.
void Press(Korvo::Entities::Button* button) {
    if (button && Live(*button) && button->IsInteractable() && Seen(*button)) button->Click();
}

}  // namespace

bool PageKeys::PadPressed(Engine::GamepadButton button, bool& wasHeld) const {
    bool held = controller->GetPadButton(button);
    bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

Detail::Page* PageKeys::Top() const {
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        if (*it && Live(**it)) return *it;
    return nullptr;
}

bool PageKeys::Reaches(const Detail::Page& page) const {
    return Top() == &page && page.IsSettled();
}

void PageKeys::Update() {
    if (!controller) return;
    // Every frame, so a pad button held across a page change is not a press on the next page.
    bool main = PadPressed(Engine::GamepadButton::A, padA);
    bool back = PadPressed(Engine::GamepadButton::B, padB);
    bool pauseKey = PadPressed(Engine::GamepadButton::Start, padStart);
    main = main || controller->GetKeyDown(kKeySpace) || controller->GetKeyDown(kKeyReturn) ||
           controller->GetKeyDown(kKeyPadEnter);
    back = back || controller->GetKeyDown(kKeyEscape);
    pauseKey = pauseKey || controller->GetKeyDown(kKeyP);
    if (!main && !back && !pauseKey) return;
    Detail::Page* top = Top();
    if (!top || !top->IsSettled()) return;
    // One button a frame: escape before the main key, so a page never gets both at once.
    if (back)
        Press(top->keys.back);
    else if (pauseKey)
        Press(top->keys.pause);
    else
        Press(top->keys.main);
}

}  // namespace Korvo::Application
