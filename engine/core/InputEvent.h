#pragma once
// Platform input translated by the window module, consumed by the input module.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,
        PointerUp,
        PointerMove,
        PointerLeft,  // the mouse left the window
        KeyDown,
        KeyUp,
        WindowResized,
        WindowMinimized,
        WindowRestored,
        FocusLost,
        FocusGained,
        Quit,
    };
    Type type = Type::PointerMove;
    int pointerId = 0;      // 0 for the mouse; fingers count from 1 in touch order
    bool touch = false;
    Vector2 position;       // window pixels, origin at the bottom left
    int key = 0;            // SDL keycode value for key events
    bool repeat = false;
    int width = 0, height = 0;  // drawable size for WindowResized
};

}  // namespace Engine
