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
        GamepadAxis,        // `pad`, `axis`, `value` in [-1, 1]
        GamepadButtonDown,  // `pad`, `button`
        GamepadButtonUp,
        GamepadRemoved,  // `pad`: its axes and buttons fall back to rest
        Wheel,           // `value` notches, positive away from the user
    };
    Type type = Type::PointerMove;
    int pointerId = 0;  // 0 for the mouse; fingers count from 1 in touch order
    bool touch = false;
    Vector2 position;  // window pixels, origin at the bottom left
    int key = 0;       // SDL keycode value for key events
    bool repeat = false;
    int width = 0, height = 0;  // drawable size for WindowResized
    int pad = 0;                // the game controller's instance id
    int axis = 0;               // a GamepadAxis value
    int button = 0;             // a GamepadButton value
    float value = 0;
};

// The engine's own numbering of game-controller axes and buttons, independent of SDL's.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, Count };
enum class GamepadButton : uint8_t { DpadLeft, DpadRight, DpadUp, DpadDown, A, B, X, Y, Start, Back, Count };

}  // namespace Engine
