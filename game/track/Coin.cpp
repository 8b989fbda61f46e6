#include "game/track/Coin.h"

#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"

namespace Korvo::Application {

void Coin::OnCreate() {
    Element::OnCreate();
    Tweener_Move::MoveBy(this, 0.5, 0, 0.4, 0).SetEase(Engine::Tween::Ease::InOutSine);
    Tweener_Move::MoveBy(this, 0.5, 0, -0.4, 0).SetEase(Engine::Tween::Ease::InOutSine);
    Tweener_Misc::Loops(this);
    Sequence();
}

void Coin::OnTriggerEnterWithCharacter() {
    Destroy(true);
}

}  // namespace Korvo::Application
