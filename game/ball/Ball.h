#pragma once
// The base of the player's ball: an element that adds nothing of its own.
#include "game/track/Element.h"

namespace Korvo::Application {

class Ball : public Element {};

}  // namespace Korvo::Application
