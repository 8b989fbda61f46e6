#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pages/Button.h"
#include "game/ball/Character.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/rewards/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/rewards/Promotion.h"
#include "game/rewards/Wheel.h"
#include "game/screens/Revive.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace Tools {

namespace {
using Korvo::Application::Controller;
using Engine::InputEvent;

constexpr int kFinger = 1;
constexpr float kFingerHeight = 0.35f;   // share of the screen's height, over the course
constexpr float kEdge = 0.08f;           // a finger keeps this share of the width from the sides
constexpr float kRangeMargin = 0.25f;
constexpr float kCanvasWidth = 1080;
}  // namespace

Autopilot::Autopilot(const Korvo::Application::Scene::GameScene& s, Sink out, Settings set)
    : scene(s), sink(std::move(out)), settings(set), view(*s.controller) {}

Engine::Vector2 Autopilot::Screen() const {
    return {scene.controller->GetWidth(), scene.controller->GetHeight()};
}

void Autopilot::Press(Engine::Vector2 at) {
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.pointerId = kFinger;
    e.touch = true;
    e.position = at;
    sink(e);
    down = true;
    finger = at;
}

void Autopilot::Move(Engine::Vector2 at) {
    if (at.x == finger.x && at.y == finger.y) return;
    InputEvent e;
    e.type = InputEvent::Type::PointerMove;
    e.pointerId = kFinger;
    e.touch = true;
    e.position = at;
    sink(e);
    finger = at;
}

void Autopilot::Lift() {
    if (!down) return;
    InputEvent e;
    e.type = InputEvent::Type::PointerUp;
    e.pointerId = kFinger;
    e.touch = true;
    e.position = finger;
    sink(e);
    down = false;
}

void Autopilot::Frame() {
    Controller& c = *scene.controller;
    const int state = c.state;
    framesInState = state == lastState ? framesInState + 1 : 0;
    lastState = state;
    if (tapCooldown > 0) --tapCooldown;
    const Engine::Vector2 size = Screen();
    if (size.x <= 0 || size.y <= 0) return;

    switch (state) {
        case Controller::MENU:
            // A tap on the course starts the run; the menu hides first, so wait for it.
            Lift();
            if (tapCooldown == 0 && framesInState >= settings.waitFrames) {
                if (Korvo::Entities::Button* close = CloseButton()) {
                    PressClose(*close);  // a popup left over the menu takes the taps first
                    break;
                }
                Press({size.x * 0.5f, size.y * kFingerHeight});
                Lift();
                tapCooldown = settings.waitFrames;
            }
            break;
        case Controller::GAME:
            if (settings.steer && !c.pause) Steer();
            else Lift();
            break;
        case Controller::FINISH:
            // Once the finish screen is up (an interstitial may come first), and any popup over
            // it is closed.
            Lift();
            if (tapCooldown == 0 && framesInState >= settings.waitFrames) {
                if (Korvo::Entities::Button* close = CloseButton()) {
                    PressClose(*close);
                } else if (c.screens.finish && c.screens.finish->GetGameObject().ActiveInHierarchy()) {
                    Restart();
                    tapCooldown = settings.waitFrames;
                }
            }
            break;
        default:
            // Between runs: the revive offer, the calendar, a reward or unlock popup. A person
            // declines or closes it with its own button and goes on to the finish screen.
            Lift();
            if (tapCooldown == 0 && framesInState >= settings.waitFrames) {
                if (Korvo::Entities::Button* close = CloseButton()) PressClose(*close);
            }
            break;
    }
}

// The close button of the page waiting for the player, topmost first; null when none shows.
Korvo::Entities::Button* Autopilot::CloseButton() const {
    const Controller& c = *scene.controller;
    Korvo::Entities::Button* candidates[] = {
        c.popups.unlock.index ? c.popups.unlock.index->buttons.close : nullptr,
        c.popups.unlock.newBall ? c.popups.unlock.newBall->buttons.close : nullptr,
        c.popups.unlock.random ? c.popups.unlock.random->buttons.close : nullptr,
        c.popups.currency.mission ? c.popups.currency.mission->buttons.close : nullptr,
        c.screens.promotion ? c.screens.promotion->buttons.close : nullptr,
        c.screens.revive ? c.screens.revive->buttons.close : nullptr,
        c.screens.wheel ? c.screens.wheel->buttons.close : nullptr,
    };
    for (Korvo::Entities::Button* b : candidates)
        if (b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable()) return b;
    return nullptr;
}

// A tap on the button; a button that two taps did not close (a tap the page does not take, as
// under a veil still fading) is pressed the way its own click would be.
void Autopilot::PressClose(Korvo::Entities::Button& close) {
    closeTaps = &close == lastClose ? closeTaps + 1 : 1;
    lastClose = &close;
    if (closeTaps <= 2) {
        Press(OnScreen(close));
        Lift();
    } else {
        close.Click();
        closeTaps = 0;
    }
    tapCooldown = settings.waitFrames;
}

// Canvas units (origin at the centre, y up, matched to the screen's width) to screen pixels.
Engine::Vector2 Autopilot::OnScreen(const Korvo::Entities::Button& button) const {
    const Engine::Vector2 size = Screen();
    const float scale = size.x / kCanvasWidth;
    const Engine::GameObject& o = button.GetGameObject();
    const Engine::Vector2 centre = o.GetRectTransform() ? o.GetRectTransform()->GetRect().Center() : Engine::Vector2{};
    const Engine::Vector3 p = o.GetTransform().TransformPoint({centre.x, centre.y, 0});
    return {size.x * 0.5f + p.x * scale, size.y * 0.5f + p.y * scale};
}

// The finish page of this issue is a bare placeholder: its restart button's action, as the
// finished page will run it after its flash (next level after a win, the same after a loss).
void Autopilot::Restart() {
    Controller& c = *scene.controller;
    if (c.environment) c.environment->ChangeBgm();
    c.ChangeState(Controller::GAME, 0);
}

void Autopilot::Steer() {
    Controller& c = *scene.controller;
    Korvo::Application::Character* ball = c.character;
    const Korvo::Application::Control* control = c.control;
    if (!ball || !control || !ball->states.create) {
        Lift();
        return;
    }
    const Engine::Vector3 at = ball->GetTransform().GetPosition();
    const CourseView::Sight sight = view.Look(*ball);
    if (!sight.seen) return;
    const float range = control->elementPositionRange - kRangeMargin;
    targetX = std::clamp(sight.x, -range, range);

    // The drag is relative: the ball goes where it was at the press plus the finger's travel.
    const Engine::Vector2 size = Screen();
    const float scale = control->scale;
    const float minX = size.x * kEdge, maxX = size.x * (1 - kEdge);
    float want = downFingerX + (targetX - downBallX) * scale;
    if (!down || want < minX || want > maxX) {
        // Out of room (or no finger yet): lift and put the finger down where the drag fits.
        Lift();
        const float travel = (targetX - at.x) * scale;
        downFingerX = std::clamp(size.x * 0.5f - travel * 0.5f, minX, maxX);
        downBallX = at.x;
        Press({downFingerX, size.y * kFingerHeight});
        want = std::clamp(downFingerX + travel, minX, maxX);
    }
    Move({std::round(want * 4) / 4, size.y * kFingerHeight});
}

}  // namespace Tools
