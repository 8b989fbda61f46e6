#pragma once
// The countdown to the next free spin on the wheel screen; when it runs out (and nothing is
// spinning or leaving) the screen offers the free spin again.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

namespace Screens {
class Wheel;
}

class DisplayWheelCounter : public Entity {
public:
    Korvo::Entities::Text* text = nullptr;  // ^1 hours, ^2 minutes, ^3 seconds
    Screens::Wheel* wheel = nullptr;        // the screen it belongs to

    // The stored time of the next free spin.
    virtual int GetTime();
    void Update() override;
};

}  // namespace Korvo::Application
