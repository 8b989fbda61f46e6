#pragma once
// Builders of the finish screen's missions panel and of the mission-reward popup.
namespace Engine {
class GameObject;
}

namespace Korvo::Application {
class Controller;
class DisplayMissions;
namespace Popups {
class CurrencyMission;
}
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit;

// On the finish page, at its bottom edge, where it slides in from below.
DisplayMissions& BuildMissionsPanel(Engine::GameObject& finishPage, Controller* controller,
                                    const ScreenKit& kit);
Popups::CurrencyMission& BuildCurrencyMission(Engine::GameObject& canvas, Controller* controller,
                                              const ScreenKit& kit);

}  // namespace Korvo::Application::Scene
