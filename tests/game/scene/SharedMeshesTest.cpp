#include "game/scene/SharedMeshes.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/render/Meshes.h"

namespace {

using Korvo::Application::Scene::SharedMeshes;

// A model of two drawn parts; `wide` changes the second part's mesh.
Engine::Prefab Model(const bool& wide) {
    return [&wide](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        auto& o = scene.CreateObject("piece", parent, false);
        o.AddComponent<Engine::MeshRenderer>().mesh = Engine::Meshes::Box({1, 2, 3});
        auto& c = scene.CreateObject("part", &o.GetTransform(), false);
        c.AddComponent<Engine::MeshRenderer>().mesh = Engine::Meshes::Quad(wide ? 2.0f : 1.0f, 1);
        return o;
    };
}

std::vector<Engine::MeshRenderer*> Renderers(Engine::GameObject& o) {
    std::vector<Engine::MeshRenderer*> out;
    o.GetComponentsInChildren(out, true);
    return out;
}

TEST(SharedMeshes, CopiesOfOneModelDrawTheSameMeshesAndADifferentMeshStaysItsOwn) {
    Engine::Scene scene;
    bool wide = false;
    Engine::Prefab prefab = SharedMeshes(Model(wide));
    auto first = Renderers(prefab(scene, nullptr));
    auto second = Renderers(prefab(scene, nullptr));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0]->mesh, second[0]->mesh);
    EXPECT_EQ(first[1]->mesh, second[1]->mesh);

    wide = true;
    auto third = Renderers(prefab(scene, nullptr));
    EXPECT_EQ(third[0]->mesh, first[0]->mesh);
    EXPECT_NE(third[1]->mesh, first[1]->mesh);
    EXPECT_FLOAT_EQ(third[1]->mesh->bounds.Size().x, 2.0f);
}

}  // namespace
