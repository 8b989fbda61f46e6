#include "game/store/DisplayCurrency.h"

#include "engine/tween/Types.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"

namespace Korvo::Application::Entities {

void DisplayCurrency::OnCreate() {
    Entity::OnCreate();
    if (!icon) return;
    icon->StopTweens(false);
    Tweener_Rotate::RotateBy(icon, 1, 10).SetEase(Engine::Tween::Ease::Linear);
    Tweener_Misc::Loops(icon, Engine::Tween::LoopType::Incremental);
    icon->Sequence();
}

}  // namespace Korvo::Application::Entities
