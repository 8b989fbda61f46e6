#include "game/store/StoreScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/utils/Times.h"

namespace Korvo::Application {

namespace {
constexpr float kFallbackHeight = 1000;
constexpr float kStretchShare = 0.55f;
}  // namespace

float StoreScroll::Position() const {
    return content ? float(Node_Position::GetPositionY(content)) : 0.0f;
}

void StoreScroll::Set(float y) {
    if (content) Node_Position::SetPosition(content, 0.0, double(y));
}

float StoreScroll::Height() const {
    const float h = viewport ? viewport->GetRect().height : 0.0f;
    return h > 0 ? h : kFallbackHeight;
}

void StoreScroll::Fit(float span) {
    limit = std::max(0.0f, span + margin - Height());
}

float StoreScroll::Stretch(float over) const {
    if (over <= 0) return 0;
    const float h = Height();
    return (1 - 1 / (over * kStretchShare / h + 1)) * h;
}

bool StoreScroll::Contains(Engine::Vector2 canvas) const {
    if (!viewport) return false;
    const Engine::Transform* root = viewport;
    while (root->GetParent()) root = root->GetParent();
    const Engine::Rect r = viewport->GetRect();
    const Engine::Vector3 a = root->InverseTransformPoint(viewport->TransformPoint({r.x, r.y, 0}));
    const Engine::Vector3 b =
        root->InverseTransformPoint(viewport->TransformPoint({r.x + r.width, r.y + r.height, 0}));
    return canvas.x >= std::min(a.x, b.x) && canvas.x <= std::max(a.x, b.x) &&
           canvas.y >= std::min(a.y, b.y) && canvas.y <= std::max(a.y, b.y);
}

void StoreScroll::Press(Engine::Vector2 at) {
    held = true;
    dragged = false;
    pressY = at.y;
    velocity = 0;
    // A finger stops the glide and the scroll to the selected card where they are.
    if (content) content->StopTweens(false);
    startPosition = previous = Position();
}

void StoreScroll::Move(Engine::Vector2 at) {
    if (!held) return;
    if (!dragged) {
        if (std::fabs(at.y - pressY) <= kSlop) return;
        dragged = true;
        pressY += at.y > pressY ? kSlop : -kSlop;  // the list does not jump by the slop
    }
    const float raw = startPosition + (at.y - pressY);
    if (raw < 0)
        Set(-Stretch(-raw));
    else if (raw > limit)
        Set(limit + Stretch(raw - limit));
    else
        Set(raw);
}

void StoreScroll::Release() {
    held = false;
}

void StoreScroll::Wheel(float notches) {
    if (notches == 0 || held) return;
    if (content) content->StopTweens(false);
    velocity = 0;
    Set(std::clamp(Position() - notches * kWheelStep, 0.0f, limit));
    previous = Position();
}

bool StoreScroll::Gliding() const {
    if (!content) return false;
    for (const auto& s : content->GetTweens())
        if (s.IsPlaying()) return true;
    return false;
}

void StoreScroll::Step(float dt) {
    float p = Position();
    if (dt <= 0) return;
    if (held) {
        // The release's speed: the recent frames count most.
        velocity = 0.5f * velocity + 0.5f * (p - previous) / dt;
        previous = p;
        return;
    }
    // The tween scroll to the selected card moves the list by itself.
    if (Gliding()) {
        velocity = 0;
        previous = p;
        return;
    }
    const float end = std::clamp(p, 0.0f, limit);
    if (p != end) {
        velocity = 0;
        p += (end - p) * std::min(1.0f, kSpring * dt);
        if (std::fabs(end - p) < 0.5f) p = end;
    } else if (std::fabs(velocity) > kStopSpeed) {
        p += velocity * dt;
        velocity *= std::exp(-kDeceleration * dt);
        // Gliding past an end, the list runs out of speed quickly and comes back.
        if (p < 0 || p > limit) velocity *= std::exp(-20 * dt);
    } else {
        velocity = 0;
    }
    Set(p);
    previous = p;
}

void StoreScroll::OnCreate() {
    Entity::OnCreate();
    held = false;
    velocity = 0;
    lastTime = -1;
}

void StoreScroll::Update() {
    const double now = Korvo::Times::GameTime();
    const float dt = lastTime < 0 ? 0.0f : float(now - lastTime);
    lastTime = now;
    if (const Engine::Input* input = Engine::Services::Current().input) {
        if (held) {
            if (input->GetPointerHeld())
                Move(input->GetPointerCanvasPosition());
            else
                Release();
        }
        const float wheel = input->GetWheel();
        if (wheel != 0 && Contains(input->GetPointerCanvasPosition())) Wheel(wheel);
    }
    Step(dt);
}

}  // namespace Korvo::Application
