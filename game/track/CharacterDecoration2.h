#pragma once
// A speed line streaming past the camera.
#include "game/track/Element.h"

namespace Korvo::Application {

class CharacterDecoration2 : public Element {};

}  // namespace Korvo::Application
