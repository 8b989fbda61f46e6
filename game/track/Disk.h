#pragma once
// A disk of a run: circle, diamond or triangle. The ball takes its speed and a kick upward.
#include "game/track/Element.h"

namespace Engine {
class MeshRenderer;
}

namespace Korvo::Application {

class Disk : public Element {
public:
    enum Type { CIRCLE = 0, DIAMOND = 1, TRIANGLE = 2 };

    int diskType = CIRCLE;
    Engine::MeshRenderer* meshRender = nullptr;
    double speed = 0;
    float leng = 0;
    float jumpRate = 1;

    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void UpdateTexture();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
