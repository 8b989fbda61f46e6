#pragma once
// An effect decoration made around the ball.
#include "game/track/Element.h"

namespace Korvo::Application {

class CharacterDecoration1 : public Element {};

}  // namespace Korvo::Application
