#pragma once
// Builders of the timed rewards: the lucky wheel screen (with a button that opens it from a
// page), the present button of the finish screen and the present popup.
#include <functional>

namespace Engine {
class GameObject;
}

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application {
class Controller;
namespace Screens {
class Wheel;
}
namespace Popups {
class CurrencyPresent;
}
namespace Entities {
class PresentButton;
}
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit;

// Goes over the pages it opens above (the menu and the finish screen stay under it).
Screens::Wheel& BuildWheelScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
// A round wheel button in the top left corner of `page`, shown with it.
Korvo::Entities::Button& BuildWheelButton(Engine::GameObject& page, const ScreenKit& kit,
                                          std::function<void()> tap);
// Anchored at the top left corner of `page`; the page places and moves it.
Entities::PresentButton& BuildPresentButton(Engine::GameObject& page, Controller* controller,
                                            const ScreenKit& kit);
Popups::CurrencyPresent& BuildCurrencyPresent(Engine::GameObject& canvas, Controller* controller,
                                              const ScreenKit& kit);

}  // namespace Korvo::Application::Scene
