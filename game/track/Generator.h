#pragma once
// Drives the generator components: each frame of MENU and GAME it has them lay track until
// every write head is `distance` ahead of the camera.
#include "game/core/Entity.h"

namespace Korvo::Application {

namespace Generators {
class Plate;
}

class Generator : public Entity {
public:
    struct Components {
        Generators::Plate* plate = nullptr;
    };

    Components components;
    float distance = 0;

    virtual void OnMenu();
    virtual void OnGame();
    virtual void Reset();
    virtual void UpdateMenu();
    virtual void UpdateGame();
    virtual void UpdateComponents();
};

}  // namespace Korvo::Application
