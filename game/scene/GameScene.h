#pragma once
// The whole game scene: controller, environment, counters, steering with its touch area, the
// pools, the generator, the ball, the camera rig, light, fog and the pages, wired together.
namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application {
class BcData;
class Character;
class ConStore;
class Control;
class Controller;
class Elements;
class Environment;
class Generator;
class PageKeys;
class VirtualPointer;
namespace Screens {
class Capture;
}
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

// Non-owning: the scene owns every object.
struct GameScene {
    Controller* controller = nullptr;
    ConStore* store = nullptr;
    Environment* environment = nullptr;
    BcData* counter = nullptr;
    Control* control = nullptr;
    Elements* elements = nullptr;
    Generator* generator = nullptr;
    Character* character = nullptr;
    Korvo::Entities::Button* touchArea = nullptr;
    VirtualPointer* virtualPointer = nullptr;
    PageKeys* pageKeys = nullptr;
    Engine::Camera* camera = nullptr;
    Screens::Capture* capture = nullptr;  // the capture screen: tests and pictures open it, no play flow does
};

// Builds the game into an empty scene and activates it; the hooks run on the next frame.
GameScene BuildGameScene(Engine::Scene& scene);

}  // namespace Korvo::Application::Scene
