#include "framework/helpers/TweenAppend.h"

namespace Korvo::Detail {

Engine::Tween::Manager& Tweens() {
    return Tweener::Tweens();
}

Engine::Tween::Tween Append(Node* node, Engine::Tween::Tween tween) {
    tween.SetTarget(node);
    node->SetTween(tween);
    node->GetSequence().Append(tween);
    return tween;
}

}  // namespace Korvo::Detail
