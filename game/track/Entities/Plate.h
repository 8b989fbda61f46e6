#pragma once
// A sloped plate. The first plate of a group carries the colliders of the whole group.
#include "game/track/Element.h"

namespace Engine {
class BoxCollider;
class MeshCollider;
}  // namespace Engine

namespace Korvo::Application {
class Trampoline;
class Boost;
}  // namespace Korvo::Application

namespace Korvo::Application::Entities {

class Plate : public Element {
public:
    // Length of one plate along its own z axis.
    static constexpr float kColliderLength = 15.63f;
    // How far along the solid's underside starts behind its back end: its back face narrows
    // downwards 30 degrees from upright (the plate's slope included) instead of leaning back.
    static constexpr float kBackBevel = 5.5f;

    Trampoline* trampoline = nullptr;
    Boost* boost = nullptr;
    Engine::BoxCollider* collider1 = nullptr;
    Engine::BoxCollider* collider2 = nullptr;
    Engine::MeshCollider* back = nullptr;  // the solid's bevelled back end
    double speed = 0;
    int index = 0;

    virtual void EnableColliders(int index);
    virtual void DisableColliders();
    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void SetIndex(int value) { index = value; }
    virtual int GetIndex() { return index; }
    virtual void UpdateTexture();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application::Entities
