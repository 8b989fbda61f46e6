#pragma once
// The player's ball, its companion, landing ring, trails, flight effects, ball 2002's model and
// the three lightning bolts, wired into one Character.
namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Korvo {
class Node;
}

namespace Korvo::Application {
class Character;
}

namespace Korvo::Application::Scene {

// Builds the ball under `parent` (the scene root when null), inactive, with every field of its
// Character set from the tuning. The caller sets `controller` and activates it. The companion
// and the bolts are separate roots (they must not turn with the ball); they follow it.
Character& BuildBall(Engine::Scene& scene, Engine::Transform* parent = nullptr);
// Ball 2002's own model (a rabbit), centred on `parent`; the ball and the store each have one.
Korvo::Node* BuildTuzi(Engine::Scene& scene, Engine::Transform& parent);

}  // namespace Korvo::Application::Scene
