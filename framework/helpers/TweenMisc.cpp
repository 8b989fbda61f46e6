#include "framework/helpers/TweenMisc.h"

#include "engine/core/Services.h"
#include "engine/random/Random.h"
#include "framework/node/Node.h"

namespace Korvo {

None Tweener_Delay::Delay(Node* node, double time) {
    auto s = node->GetSequence();
    if (s.IsValid()) s.AppendInterval(float(time));
    return nullptr;
}

None Tweener_Delay::Delay(Node* node, double min, double max) {
    Engine::Random* random = Engine::Services::Current().random;
    float t = random ? random->NextFloat(float(min), float(max)) : float(min);
    return Delay(node, t);
}

None Tweener_Misc::Finish(Node* node, Engine::Tween::Callback callback) {
    node->GetSequence().AppendCallback(std::move(callback));
    return nullptr;
}

None Tweener_Misc::Complete(Node* node, Engine::Tween::Callback callback) {
    node->GetSequence().OnStepComplete(std::move(callback));
    return nullptr;
}

None Tweener_Misc::Loops(Node* node) {
    return Loops(node, -1, Engine::Tween::LoopType::Restart);
}

None Tweener_Misc::Loops(Node* node, Engine::Tween::LoopType type) {
    return Loops(node, -1, type);
}

None Tweener_Misc::Loops(Node* node, int count, Engine::Tween::LoopType type) {
    node->GetSequence().SetLoops(count, type);
    return nullptr;
}

None Tweener_Misc::Name(Node* node, std::string_view name) {
    node->GetSequence().SetId(name);
    return nullptr;
}

}  // namespace Korvo
