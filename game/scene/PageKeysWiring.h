#pragma once
// The keys' dispatcher over every page, made once all pages exist.
namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Scene {

struct GameScene;

// The keys reach the topmost page; the confirm key starts from the menu only while nothing
// covers it. The store is listed over the screens that open it, which it replaces.
void BuildPageKeys(Engine::Scene& scene, Engine::Transform* top, Controller& controller, GameScene& g);

}  // namespace Korvo::Application::Scene
