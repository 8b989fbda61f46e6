#include "game/track/Generator.h"

#include "engine/core/GameObject.h"
#include "game/core/Controller.h"
#include "game/track/Generators/Components.h"

namespace Korvo::Application {

namespace {
Generators::Components* ComponentOf(Engine::Transform* child) {
    return child->GetGameObject().GetComponent<Generators::Components>();
}
}  // namespace

void Generator::OnMenu() {
    if (!controller) return;
    switch (controller->p) {
        case Controller::State::NONE:
        case Controller::State::GAME:
        case Controller::State::FINISH:
        case Controller::State::PROMOTION:
            Reset();
            break;
        default:
            break;
    }
}

void Generator::OnGame() {
    if (!controller) return;
    if (controller->p == Controller::State::FINISH || controller->p == Controller::State::REVIVE) Reset();
}

void Generator::Reset() {
    Engine::Transform& self = GetTransform();
    for (size_t i = 0; i < self.ChildCount(); ++i)
        if (auto* c = ComponentOf(self.GetChild(i))) c->Reset();
}

void Generator::UpdateMenu() {
    UpdateComponents();
}

void Generator::UpdateGame() {
    UpdateComponents();
}

void Generator::UpdateComponents() {
    Engine::Transform& self = GetTransform();
    bool more = true;
    while (more) {
        more = false;
        // The child count is read again on every step: a component may add or drop children.
        for (size_t i = 0; i < self.ChildCount(); ++i) {
            Generators::Components* c = ComponentOf(self.GetChild(i));
            if (!c) continue;
            c->Create();
            if (c->State()) more = true;
        }
    }
}

}  // namespace Korvo::Application
