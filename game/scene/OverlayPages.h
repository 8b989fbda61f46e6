#pragma once
// Builders of the pages that come over the play screens: the pause popup, the settings screen,
// the capture screen with its recorder, the progress popup and the notification banners. Each
// builds one page under the interface canvas.
namespace Engine {
class GameObject;
}

namespace Korvo {
class Capture;
}

namespace Korvo::Application {
class ConNotifications;
class Controller;
namespace Popups {
class Pause;
class Process;
}  // namespace Popups
namespace Screens {
class More;
class Capture;
}  // namespace Screens
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit;

Popups::Pause& BuildPausePopup(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
Screens::More& BuildMoreScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
// The recorder goes on the main camera (off until a flow switches it on); the screen's card
// plays what it holds.
Screens::Capture& BuildCaptureScreen(Engine::GameObject& canvas, Controller* controller,
                                     const ScreenKit& kit);
Popups::Process& BuildProcessPopup(Engine::GameObject& canvas, Controller* controller);
// The three banners over everything, and the node that keeps one at a time.
ConNotifications& BuildNotifications(Engine::GameObject& canvas, Controller* controller);

}  // namespace Korvo::Application::Scene
