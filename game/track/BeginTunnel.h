#pragma once
// The tunnel that opens every course.
#include "game/track/Element.h"

namespace Engine {
class MeshRenderer;
}

namespace Korvo::Application {

class BeginTunnel : public Element {
public:
    Engine::MeshRenderer* meshRender = nullptr;
    Engine::MeshRenderer* topRender = nullptr;
    Engine::MeshRenderer* roadRender = nullptr;
    float leng = 0;
    double speed = 0;

    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void UpdateTexture();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
