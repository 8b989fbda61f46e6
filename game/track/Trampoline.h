#pragma once
// A trampoline pad on the last plate of a group; it stays a child of its plate.
#include "game/track/Element.h"

namespace Korvo::Application {

class Trampoline : public Element {
public:
    Node* element = nullptr;

    virtual void UpdateTexture();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
