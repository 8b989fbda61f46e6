#pragma once
// Move, rotate, scale, shake and size tweens. The *By forms are relative and blendable:
// several running at once on one node add up.
#include "engine/tween/Tween.h"

namespace Korvo {

class Node;

struct Tweener_Move {
    static Engine::Tween::Tween Move(Node* node, double time, double x, double y, double z);
    static Engine::Tween::Tween MoveBy(Node* node, double time, double x, double y, double z);
    static Engine::Tween::Tween MoveBy(Node* node, double time, double x, double y) {
        return MoveBy(node, time, x, y, 0);
    }
};

struct Tweener_Rotate {
    // World rotation to these Euler angles, the short way.
    static Engine::Tween::Tween Rotate(Node* node, double time, double x, double y, double z);
    // To (current local x, current local y, rotation).
    static Engine::Tween::Tween Rotate(Node* node, double time, double rotation);
    static Engine::Tween::Tween RotateBy(Node* node, double time, double x, double y, double z);
    static Engine::Tween::Tween RotateBy(Node* node, double time, double rotation) {
        return RotateBy(node, time, 0, 0, rotation);
    }
};

struct Tweener_Scale {
    static Engine::Tween::Tween Scale(Node* node, double time, double x, double y, double z);
    static Engine::Tween::Tween Scale(Node* node, double time, double scale) {
        return Scale(node, time, scale, scale, scale);
    }
    static Engine::Tween::Tween ScaleBy(Node* node, double time, double x, double y, double z);
    static Engine::Tween::Tween ScaleBy(Node* node, double time, double scale) {
        return ScaleBy(node, time, scale, scale, scale);
    }
};

struct Tweener_Shake {
    static Engine::Tween::Tween Shake(Node* node, double time, double strength, double vibrate,
                                      double randomness, bool fade);
};

struct Tweener_Size {
    static Engine::Tween::Tween Size(Node* node, double time, double x, double y);
};

struct Tweener_Progress {
    static Engine::Tween::Tween Progress(Node* node, double time, double value);
};

struct Tweener_Camera {
    static Engine::Tween::Tween Field(Node* node, double time, double value);
};

}  // namespace Korvo
