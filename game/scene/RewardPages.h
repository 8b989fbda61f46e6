#pragma once
// Builders of the calendar screen, the coin reward popup and the cross-promotion list and
// tiles. Each page goes under the interface canvas.
namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Korvo::Application {
class ConApplications;
class Controller;
class DisplayApplication;
namespace Popups {
class CurrencyPromotion;
}
namespace Screens {
class Promotion;
}
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit;

Screens::Promotion& BuildPromotionScreen(Engine::GameObject& canvas, Controller* controller,
                                         const ScreenKit& kit);
// Also gives the controller's interface coin pool its coin, flying over the popup.
Popups::CurrencyPromotion& BuildCurrencyPromotion(Engine::GameObject& canvas, Controller* controller);
// The list, read at once (a broken file leaves it empty with a message).
ConApplications& BuildApplications(Engine::Scene& scene, Engine::Transform* parent, Controller* controller);
// A 400 x 150 tile centred on `parent`, shown with its page.
DisplayApplication& BuildApplicationTile(Engine::GameObject& parent, Controller* controller,
                                         const ScreenKit& kit);

}  // namespace Korvo::Application::Scene
