#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/UI.h"
#include "engine/ui/Affine.h"
#include "framework/pages/Button.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/rewards/Wheel.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/Finish.h"
#include "game/screens/More.h"
#include "game/screens/Revive.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace Tools {

namespace {
using Engine::InputEvent;
using Korvo::Application::BcData;
using Korvo::Application::Controller;
using Korvo::Entities::Button;

constexpr int kFinger = 1;
// Heights of the steering finger (shares of the screen's height from the bottom), first choice
// first: over the course, clear of the pause button and the banner.
constexpr float kFingerHeights[] = {0.35f, 0.45f, 0.25f, 0.55f};
constexpr float kEdge = 0.08f;  // a finger keeps this share of the width from the sides
constexpr float kRangeMargin = 0.25f;
// A button is pressed once it has stayed put this many frames and shows nearly opaque.
constexpr int kStillFrames = 6;
constexpr double kOpaque = 0.9;
// Between runs, a wait this long without a tap is reported once (the page that waits is named).
constexpr int kLongWait = 60 * 60;
}  // namespace

Autopilot::Autopilot(const Korvo::Application::Scene::GameScene& s, Sink out, Settings set,
                     const Engine::UI::CanvasLayout* l)
    : scene(s), sink(std::move(out)), settings(set), layout(l), view(*s.controller) {}

Engine::Vector2 Autopilot::Screen() const {
    return {scene.controller->GetWidth(), scene.controller->GetHeight()};
}

const Engine::UI::CanvasLayout& Autopilot::Layout() const {
    return layout ? *layout : ownLayout;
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
    if (!layout) ownLayout.SetScreenSize(size);

    if (state == Controller::GAME && !c.pause) {
        waiting = 0;
        if (settings.steer)
            Steer();
        else
            Lift();
        return;
    }
    Lift();
    BetweenRuns();
}

void Autopilot::BetweenRuns() {
    const Controller& c = *scene.controller;
    ++waiting;
    if (waiting > kLongWait && !reported) {
        reported = true;
        std::fprintf(stderr, "autopilot: nothing to tap for %d s in state %d\n", kLongWait / 60,
                     int(c.state));
    }
    if (tapCooldown > 0 || framesInState < settings.waitFrames) return;
    Button* button = Choose();
    if (button) {
        if (Tap(*button)) waiting = 0;
        return;
    }
    // The menu with nothing over it: a tap on the course starts the run.
    if (c.state == Controller::MENU && scene.touchArea) {
        const Engine::Vector2 size = Screen();
        const Engine::Vector2 at{size.x * 0.5f, size.y * kFingerHeights[0]};
        if (Reaches(at) != &scene.touchArea->GetGameObject()) return;
        Press(at);
        Lift();
        ++taps;
        waiting = 0;
        tapCooldown = settings.waitFrames;
    }
}

// Topmost first: the popups that open over every page, the pages between runs, the finish screen.
Button* Autopilot::Choose() const {
    const Controller& c = *scene.controller;
    Button* candidates[] = {
        c.popups.unlock.index ? c.popups.unlock.index->buttons.close : nullptr,
        c.popups.unlock.newBall ? c.popups.unlock.newBall->buttons.close : nullptr,
        c.popups.unlock.random ? c.popups.unlock.random->buttons.close : nullptr,
        c.popups.currency.mission ? c.popups.currency.mission->buttons.close : nullptr,
        c.popups.currency.present ? c.popups.currency.present->buttons.close : nullptr,
        c.screens.promotion ? c.screens.promotion->buttons.close : nullptr,
        CalendarDay(),
        c.screens.wheel ? c.screens.wheel->buttons.close : nullptr,
        c.screens.store ? c.screens.store->buttons.close : nullptr,
        c.screens.more ? c.screens.more->buttons.close : nullptr,
        ReviveChoice(),
        c.screens.finish ? c.screens.finish->buttons.restart : nullptr,
    };
    for (Button* b : candidates)
        if (b && b->GetGameObject().ActiveInHierarchy()) return b;
    return nullptr;
}

// The calendar's close comes only once today's day is claimed, and a claim costs nothing.
Button* Autopilot::CalendarDay() const {
    const Korvo::Application::Screens::Promotion* calendar = scene.controller->screens.promotion;
    if (!calendar || !calendar->states.create) return nullptr;
    for (Korvo::Application::DisplayPromotionElement* day : calendar->elements)
        if (day && day->GetState() == Korvo::Application::DisplayPromotionElement::CURRENT) return day;
    return nullptr;
}

// The ball was lost: a person who got far takes the video to go on (the offer shows only when a
// video is ready) and otherwise declines.
Button* Autopilot::ReviveChoice() const {
    const Korvo::Application::Screens::Revive* revive = scene.controller->screens.revive;
    if (!revive || scene.controller->state != Controller::REVIVE) return nullptr;
    Button* action = revive->buttons.action;
    if (action && action->GetGameObject().ActiveInHierarchy() && RunWentWell()) return action;
    return revive->buttons.close;
}

bool Autopilot::RunWentWell() const {
    const Controller& c = *scene.controller;
    if (!c.counter || !c.character) return false;
    const BcData& counter = *c.counter;
    const float covered =
        c.character->GetTransform().GetPosition().z + counter.values.charactorRevivePostionZ;
    if (counter.gameType == BcData::ENDLESS) return covered >= settings.reviveEndless;
    return counter.values.levelDistance > 0 && covered >= settings.reviveShare * counter.values.levelDistance;
}

bool Autopilot::Tap(Button& button) {
    const Engine::Vector2 at = OnScreen(button);
    if (&button != watched) {
        watched = &button;
        stillFrames = 0;
    } else if (std::fabs(at.x - watchedAt.x) < 0.5f && std::fabs(at.y - watchedAt.y) < 0.5f) {
        ++stillFrames;
    } else {
        stillFrames = 0;
    }
    watchedAt = at;
    if (stillFrames < kStillFrames || !button.IsInteractable()) return false;
    if (Shown(button.GetGameObject()) < kOpaque) return false;
    const Engine::Vector2 size = Screen();
    if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) return false;
    // Whatever covers the button (an advertisement's card, a veil) takes the tap instead.
    if (Reaches(at) != &button.GetGameObject()) return false;
    Press(at);
    Lift();
    ++taps;
    const Korvo::Application::Screens::Revive* revive = scene.controller->screens.revive;
    if (revive && &button == revive->buttons.action) ++revivesTaken;
    if (revive && &button == revive->buttons.close) ++revivesDeclined;
    watched = nullptr;
    tapCooldown = settings.waitFrames;
    return true;
}

// How opaque the object shows: its canvas groups' alphas, or its own picture's without a group.
float Autopilot::Shown(const Engine::GameObject& object) {
    float alpha = Engine::CanvasGroup::AlphaOf(object);
    const auto* own = object.GetComponent<Engine::CanvasGroup>();
    if (const auto* graphic = object.GetComponent<Engine::Graphic>(); graphic && !(own && own->IsEnabled()))
        alpha *= graphic->color.a;
    return alpha;
}

// The input's own rule: the topmost element under the point, then up to the first object with a
// pointer handler.
const Engine::GameObject* Autopilot::Reaches(Engine::Vector2 at) {
    Engine::Scene& s = scene.controller->GetGameObject().GetScene();
    const Engine::Graphic* hit = raycaster.Raycast(s, Layout(), at);
    for (const Engine::GameObject* o = hit ? &hit->GetGameObject() : nullptr; o;) {
        for (const auto& c : o->GetAllComponents())
            if (dynamic_cast<const Engine::PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return o;
        const Engine::Transform* parent = o->GetTransform().GetParent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// The middle of the button's rectangle, through its canvas, in drawable pixels (origin at the
// bottom left, as pointer events have them).
Engine::Vector2 Autopilot::OnScreen(const Button& button) const {
    const Engine::GameObject& o = button.GetGameObject();
    const Engine::Transform* root = &o.GetTransform();
    while (root->GetParent()) root = root->GetParent();
    const auto* canvas = root->GetGameObject().GetComponent<Engine::Canvas>();
    const Engine::RectTransform* rect = o.GetRectTransform();
    if (!canvas || !rect) return {-1, -1};
    const Engine::UI::Affine toPixels = Layout().MappingFor(*canvas).ToPixelsAffine() *
                                        Engine::UI::Affine::From(root->GetWorldToLocal()) *
                                        Engine::UI::Affine::From(o.GetTransform().GetLocalToWorld());
    return toPixels.Apply(rect->GetRect().Center());
}

float Autopilot::FingerHeight(float x) {
    const Engine::Vector2 size = Screen();
    for (float share : kFingerHeights) {
        const float y = size.y * share;
        if (!scene.touchArea || Reaches({x, y}) == &scene.touchArea->GetGameObject()) return y;
    }
    return -1;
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
    // A finger that went down on something else (a page still leaving) steers nothing.
    if (down && !control->bind) Lift();
    if (!down || want < minX || want > maxX) {
        // Out of room (or no finger yet): lift and put the finger down where the drag fits.
        Lift();
        const float travel = (targetX - at.x) * scale;
        const float x = std::clamp(size.x * 0.5f - travel * 0.5f, minX, maxX);
        const float y = FingerHeight(x);
        if (y < 0) return;
        downFingerX = x;
        downBallX = at.x;
        fingerHeight = y;
        Press({downFingerX, fingerHeight});
        want = std::clamp(downFingerX + travel, minX, maxX);
    }
    Move({std::round(want * 4) / 4, fingerHeight});
}

}  // namespace Tools
