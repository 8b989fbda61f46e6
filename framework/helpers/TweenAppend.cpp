#include "framework/helpers/TweenAppend.h"

#include "engine/core/Services.h"

namespace Korvo::Detail {

Engine::Tween::Manager& Tweens() { return *Engine::Services::Current().tweens; }

Engine::Tween::Tween Append(Node* node, Engine::Tween::Tween tween) {
    tween.SetTarget(node);
    node->SetTween(tween);
    node->GetSequence().Append(tween);
    return tween;
}

}  // namespace Korvo::Detail
