#pragma once
// A generator component keeps a write head and lays its next piece there when asked.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Generators {

class Components : public Engine::Behaviour {
public:
    Controller* controller = nullptr;
    bool active = true;
    Engine::Vector3 position;

    virtual void Reset();
    virtual void Create() {}
    // True while the write head is short of the look-ahead in front of the camera.
    virtual bool State();
    virtual Engine::Vector3 GetPosition() { return position; }
};

}  // namespace Korvo::Application::Generators
