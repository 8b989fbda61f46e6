#pragma once
// A screen with no content of its own that no state shows.
#include "game/screens/Screen.h"

namespace Korvo::Application::Screens {

class Rent : public Screen {};

}  // namespace Korvo::Application::Screens
