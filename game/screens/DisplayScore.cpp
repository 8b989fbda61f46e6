#include "game/screens/DisplayScore.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

using Engine::Tween::Ease;

namespace {
const Engine::Color kGold{1, 185 / 255.0f, 0, 1};
constexpr double kPulse = 0.3, kPulseScale = 1.1;

// Gold to white and back, without end.
void Glow(Korvo::Node* node) {
    Tweener_Color::Color(node, kPulse, Engine::Color::White()).SetEase(Ease::InOutSine);
    Tweener_Color::Color(node, kPulse, kGold).SetEase(Ease::InOutSine);
    Tweener_Misc::Loops(node);
    node->Sequence();
}
}  // namespace

void DisplayScore::OnCreate() {
    Entity::OnCreate();
    StopTweens(false);
    Node_Scale::SetScale(this, 1);
    if (icon) {
        icon->StopTweens(false);
        Node_Color::SetColor(icon, kGold);
    }
    const BcData* counter = controller ? controller->counter : nullptr;
    if (text) {
        text->StopTweens(false);
        Node_Color::SetColor(text, kGold);
        text->SetData({counter ? counter->values.score.best : 0});
    }
    if (!counter || !counter->values.score.update) return;
    Tweener_Scale::Scale(this, kPulse, kPulseScale).SetEase(Ease::InOutSine);
    Tweener_Scale::Scale(this, kPulse, 1).SetEase(Ease::InOutSine);
    Tweener_Misc::Loops(this);
    Sequence();
    if (icon) Glow(icon);
    if (text) Glow(text);
}

}  // namespace Korvo::Application
