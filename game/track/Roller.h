#pragma once
// A roller; coins may sit on its spots.
#include <vector>

#include "game/track/Element.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Korvo::Application {

class Roller : public Element {
public:
    Engine::MeshRenderer* meshRender = nullptr;
    float leng = 0;
    double speed = 0;
    std::vector<Engine::Transform*> poss;
    std::vector<Node*> coins;

    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void UpdateTexture();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Korvo::Application
