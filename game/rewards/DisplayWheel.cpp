#include "game/rewards/DisplayWheel.h"

#include <cmath>

#include "engine/tween/Types.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Pool.h"
#include "framework/utils/Math.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/rewards/DisplayWheelElement.h"
#include "game/track/WheelParticle.h"

namespace Korvo::Application {

namespace {
using Engine::Tween::Ease;
using Engine::Tween::LoopType;
constexpr double kFlash = 0.1;
constexpr double kSettle = 1;  // after landing, the disc turns back to rest this much later

Korvo::Pool* Particles(Controller* c) {
    return c && c->elements ? c->elements->wheelParticle : nullptr;
}
}  // namespace

void DisplayWheel::OnCreate() {
    Entity::OnCreate();
    if (background) Node_Rotation::SetRotation(background, 0);
    for (DisplayWheelElement* e : elements)
        if (e) e->Create(true);
    Tweener_Delay::Delay(this, 1);
    Tweener_Misc::Finish(this, [this] { Sparkle(); });
    Tweener_Misc::Loops(this, -1, LoopType::Restart);
    Sequence();
}

void DisplayWheel::OnDestroy() {
    Entity::OnDestroy();
    if (Korvo::Pool* particles = Particles(controller)) particles->Clear();
    for (DisplayWheelElement* e : elements)
        if (e) e->Destroy(true);
}

void DisplayWheel::Sparkle() {
    Korvo::Pool* particles = Particles(controller);
    if (!particles || !particles->reference) return;
    auto* p = dynamic_cast<WheelParticle*>(particles->Create());
    if (!p) return;
    Node_Misc::SetParent(p, this, false);
    p->SetSprite();
    Node_Color::SetFade(p, 1);
    Node_Scale::SetScale(p, 0);
    float a = Math::Random(0.0, 360.0);  // taken as radians, as drawn
    float r = Math::Random(0.0, 400.0);
    Node_Position::SetPosition(p, Math::Cos(a) * r, Math::Sin(a) * r, 0);
    Node_Rotation::SetRotation(p, Math::Random(0.0, 360.0));
    Tweener_Rotate::RotateBy(p, Math::Random(0.2, 0.3), 100).SetEase(Ease::Linear);
    Tweener_Misc::Loops(p, -1, LoopType::Incremental);
    p->Sequence();
    Tweener_Scale::Scale(p, Math::Random(0.1, 0.5), Math::Random(0.5, 1.5)).SetEase(Ease::InOutSine);
    Tweener_Delay::Delay(p, 0.1, 0.2);
    Tweener_Scale::Scale(p, Math::Random(0.1, 0.5), 0).SetEase(Ease::InOutSine);
    Tweener_Misc::Finish(p, [p] { p->Destroy(true); });
    p->Sequence();
}

void DisplayWheel::OnAction(Callback callback) {
    if (!background || elements.empty()) return;
    int i = Math::Random(0, int(elements.size()) - 1);
    winner = i;
    float jitter = Math::Random(-10.0, 10.0);
    Node_Rotation::SetRotation(background, 0);
    background->StopTweens(false);
    Korvo::Audio::Sound::Play(audioSources.action);
    Tweener_Rotate::RotateBy(background, kSpinTime, jitter - 3600 - kSegmentAngle * i).SetEase(Ease::OutSine);
    DisplayWheelElement* segment = elements[size_t(i)];
    Tweener_Misc::Finish(background, [this, segment, callback = std::move(callback)] {
        Korvo::Audio::Sound::Play(audioSources.complete);
        if (!segment) {
            if (callback) callback(NONE, 0);
            return;
        }
        // Three white flashes, back to the segment's own colour each time.
        Engine::Color own = Node_Color::GetColor(segment);
        for (int k = 0; k < 3; ++k) {
            Tweener_Color::Color(segment, kFlash, Engine::Color::White());
            Tweener_Color::Color(segment, kFlash, own);
        }
        Tweener_Misc::Finish(segment, [segment, callback] {
            if (callback) callback(segment->type, segment->parameter);
        });
        segment->Sequence();
    });
    Tweener_Delay::Delay(background, kSettle);
    Tweener_Misc::Finish(background, [this] {
        Node_Rotation::SetRotation(background, 0);
        for (DisplayWheelElement* e : elements)
            if (e) e->UpdateStates();
    });
    Tweener_Misc::Name(background, "animation");
    background->Sequence();
}

}  // namespace Korvo::Application
