#include "game/screens/CoinBurst.h"

#include "engine/core/Transform.h"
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
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"

namespace Korvo::Application::Popups {

namespace {
using Engine::Tween::Ease;
constexpr double kGrow = 0.6;
constexpr double kOut = 0.2;

void Burst(Korvo::Pool& pool, Korvo::Node* backdrop, double lowest) {
    Engine::Transform* home = pool.container;
    for (int i = 0; i < CoinBurst::kCoins; ++i) {
        Korvo::Node* coin = pool.Create();
        if (!coin) break;
        Node_Misc::SetParent(coin, backdrop, false);
        coin->StopTweens(false);
        Node_Color::SetFade(coin, 1);
        Node_Scale::SetScale(coin, 0);
        Node_Rotation::SetRotation(coin, 0, 0, 0);
        Node_Position::SetPosition(coin, Math::Random(-400.0, 400.0), Math::Random(lowest, 600.0), 0);
        Tweener_Delay::Delay(coin, 0.0, 0.1);
        Tweener_Scale::Scale(coin, kGrow, 1).SetEase(Ease::OutElastic, 3, 0);
        Tweener_Delay::Delay(coin, 0.0, 0.2);
        Tweener_Misc::Finish(coin, [coin, home] {
            Tweener_Color::Fade(coin, kOut, 0).SetEase(Ease::InSine);
            coin->Sequence();
            Tweener_Move::MoveBy(coin, kOut, 0, Math::Random(-400.0, -200.0)).SetEase(Ease::InSine);
            Tweener_Misc::Finish(coin, [coin, home] {
                coin->Destroy(true);
                coin->GetTransform().SetParent(home, false);
            });
            coin->Sequence();
        });
        coin->Sequence();
    }
}
}  // namespace

void CoinBurst::Pay(Controller* controller, Korvo::Node* backdrop, int amount, Engine::AudioSource* sound,
                    double lowest) {
    Korvo::Pool* pool = controller && controller->elements ? controller->elements->currency : nullptr;
    if (pool && pool->reference && backdrop) Burst(*pool, backdrop, lowest);
    if (controller && controller->counter) {
        controller->counter->OnCurrency(amount);
        controller->counter->Save();
    }
    Korvo::Audio::Sound::Play(sound);
}

}  // namespace Korvo::Application::Popups
