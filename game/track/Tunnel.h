#pragma once
// A tunnel of the course; from level 4 one or two obstacle walls stand inside it.
#include "game/track/Element.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Korvo::Application {

class Tunnel : public Element {
public:
    Engine::MeshRenderer* topRender = nullptr;
    Engine::MeshRenderer* dangerRender = nullptr;
    Engine::MeshRenderer* roadRender = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::GameObject* right = nullptr;
    float leng = 0;
    double speed = 0;

    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void UpdateTexture();

protected:
    void OnCreate() override;

private:
    void PlaceWall(Engine::GameObject* wall, float y, float z);
};

}  // namespace Korvo::Application
