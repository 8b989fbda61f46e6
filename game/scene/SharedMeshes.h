#pragma once
// Copies of one pool template draw and collide with the same meshes: the first copy's meshes
// are kept, and every later copy whose renderer builds an identical mesh takes the kept one
// instead. Identical meshes then share one upload, one collision tree and one batch.
#include "engine/core/Prefab.h"

namespace Korvo::Application::Scene {

Engine::Prefab SharedMeshes(Engine::Prefab builder);

}  // namespace Korvo::Application::Scene
