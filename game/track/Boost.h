#pragma once
// A boost pad: the ball reads its tag.
#include "game/track/Element.h"

namespace Korvo::Application {

class Boost : public Element {};

}  // namespace Korvo::Application
