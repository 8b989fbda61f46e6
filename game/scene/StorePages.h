#pragma once
// Builders of the store's pages: the 3D studio that draws the balls into pictures, the store
// screen with its card and heading pools, and the three unlock popups.
namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Korvo::Application {
class Controller;
class StoreStudio;
namespace Screens {
class Store;
}
namespace Popups {
class UnlockIndex;
class UnlockRandom;
class UnlockNewBall;
}  // namespace Popups
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit;

// `slots` pictures (one per ball card and per popup), far above the course.
StoreStudio& BuildStoreStudio(Engine::Scene& scene, Controller* controller, int slots);
Screens::Store& BuildStoreScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit,
                                 StoreStudio* studio);
Popups::UnlockNewBall& BuildUnlockNewBall(Engine::GameObject& canvas, Controller* controller,
                                          const ScreenKit& kit, StoreStudio* studio);
Popups::UnlockIndex& BuildUnlockIndex(Engine::GameObject& canvas, Controller* controller,
                                      const ScreenKit& kit, StoreStudio* studio);
Popups::UnlockRandom& BuildUnlockRandom(Engine::GameObject& canvas, Controller* controller,
                                        const ScreenKit& kit, StoreStudio* studio);

}  // namespace Korvo::Application::Scene
