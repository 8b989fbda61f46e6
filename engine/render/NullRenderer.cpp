#include "engine/core/Rendering.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"

namespace Engine {

void NullRenderer::DrawScene(const RenderScene& scene) {
    // Nothing is drawn, but asked-for pictures are done with as a real backend would be.
    for (Camera* c : scene.Cameras()) c->ClearShots();
}

}  // namespace Engine
