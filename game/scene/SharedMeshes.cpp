#include "game/scene/SharedMeshes.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"

namespace Korvo::Application::Scene {

namespace {
bool Same(const Engine::Mesh& a, const Engine::Mesh& b) {
    return a.name == b.name && a.positions == b.positions && a.normals == b.normals && a.uvs == b.uvs &&
           a.colors == b.colors && a.indices == b.indices;
}
}  // namespace

Engine::Prefab SharedMeshes(Engine::Prefab builder) {
    // The kept meshes live with the prefab, so with the pool that holds it.
    auto kept = std::make_shared<std::vector<std::shared_ptr<Engine::Mesh>>>();
    return [builder = std::move(builder), kept](Engine::Scene& scene,
                                                Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& made = builder(scene, parent);
        std::vector<Engine::MeshRenderer*> renderers;
        made.GetComponentsInChildren(renderers, true);
        for (size_t i = 0; i < renderers.size(); ++i) {
            std::shared_ptr<Engine::Mesh>& mesh = renderers[i]->mesh;
            if (!mesh) continue;
            if (i >= kept->size()) kept->resize(i + 1);
            std::shared_ptr<Engine::Mesh>& first = (*kept)[i];
            if (!first)
                first = mesh;
            else if (first != mesh && Same(*first, *mesh))
                mesh = first;
        }
        return made;
    };
}

}  // namespace Korvo::Application::Scene
