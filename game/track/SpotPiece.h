#pragma once
// A thin slope or a roller: one textured piece whose coins may sit on its authored spots. The two
// kinds differ only in their type, which the ball tells apart by its contacts.
#include <vector>

#include "game/track/Element.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Korvo::Application {

class SpotPiece : public Element {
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
