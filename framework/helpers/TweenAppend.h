#pragma once
// The common step of every tween helper: record the tween on the node and append it to the
// node's open sequence, so it starts when everything appended before has finished.
#include "engine/tween/Manager.h"
#include "framework/node/Node.h"

namespace Korvo::Detail {

Engine::Tween::Manager& Tweens();
Engine::Tween::Tween Append(Node* node, Engine::Tween::Tween tween);

}  // namespace Korvo::Detail
