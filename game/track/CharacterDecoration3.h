#pragma once
// A landing streak behind the ball.
#include "game/track/Element.h"

namespace Korvo::Application {

class CharacterDecoration3 : public Element {
public:
    Node* element = nullptr;
};

}  // namespace Korvo::Application
