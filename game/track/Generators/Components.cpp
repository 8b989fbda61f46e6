#include "game/track/Generators/Components.h"

#include "engine/core/GameObject.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/track/Generator.h"

namespace Korvo::Application::Generators {

void Components::Reset() {
    position = {0, 0, 0};
}

bool Components::State() {
    if (!active || !controller || !controller->generator) return false;
    float camZ = controller->cameras.main ? controller->cameras.main->GetTransform().GetPosition().z : 0;
    Node* parent = controller->environment ? controller->environment->parent : nullptr;
    float parentZ = parent ? parent->GetTransform().GetPosition().z : 0;
    return position.z - (camZ - parentZ) < controller->generator->distance;
}

}  // namespace Korvo::Application::Generators
