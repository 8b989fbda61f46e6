#pragma once
// Scenery beside the track, at a random height.
#include "game/track/Element.h"

namespace Engine {
class MeshRenderer;
}

namespace Korvo::Application {

class Decoration : public Element {
public:
    Node* element = nullptr;
    Engine::MeshRenderer* meshRender = nullptr;

    virtual void UpdateTexture();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
