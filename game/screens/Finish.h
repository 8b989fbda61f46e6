#pragma once
// The finish page. Its buttons come with the finish screen.
#include "game/screens/Screen.h"

namespace Korvo::Application::Screens {

class Finish : public Screen {};

}  // namespace Korvo::Application::Screens
