#pragma once
// Steps that act on the open sequence itself: intervals, callbacks, loops and names.
#include <string_view>

#include "engine/tween/Types.h"
#include "framework/node/Tweener.h"

namespace Korvo {

class Node;

struct Tweener_Delay {
    static None Delay(Node* node, double time);
    // A random length drawn uniformly from min..max.
    static None Delay(Node* node, double min, double max);
};

struct Tweener_Misc {
    // Runs when playback reaches this point.
    static None Finish(Node* node, Engine::Tween::Callback callback);
    // Runs at the end of each loop cycle.
    static None Complete(Node* node, Engine::Tween::Callback callback);
    static None Loops(Node* node);
    static None Loops(Node* node, Engine::Tween::LoopType type);
    static None Loops(Node* node, int count, Engine::Tween::LoopType type);
    static None Name(Node* node, std::string_view name);
};

}  // namespace Korvo
