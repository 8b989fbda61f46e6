#pragma once
// A still life of the engine's pieces (track, ball, trail, fog, interface) shown until the
// game's own scene is built: it is what --frames and --screenshot draw.
namespace Engine {
class Scene;
}

namespace App {

void BuildPreviewScene(Engine::Scene& scene);

}  // namespace App
