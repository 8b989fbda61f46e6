#include "game/track/Element.h"

#include <cstdio>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "game/core/BcData.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"

namespace Korvo::Application {

void Element::OnCreate() {
    Entity::OnCreate();
}

void Element::OnDestroy() {
    Entity::OnDestroy();
}

void Element::UpdateColor() {
    if (!controller || !controller->control) return;
    Node_Color::SetColor(this, Node_Color::GetColor(controller->control));
}

void Element::Update() {
    Entity::Update();
    if (!controller || controller->state != Controller::State::GAME) return;
    Node* ball = controller->ball;
    if (!ball || ball == this) return;
    if (GetTransform().GetPosition().z >= ball->GetTransform().GetPosition().z - kRemoveBehind) return;
    // Whatever rides on the piece (coins, pads) goes back with it.
    for (Engine::Transform* child : GetTransform().GetChildren())
        if (auto* node = child->GetGameObject().GetComponent<Node>()) node->Destroy(true);
    Destroy(true);
}

void Element::AttachToTrack() {
    if (controller && controller->environment && controller->environment->parent)
        Node_Misc::SetParent(this, controller->environment->parent, false);
}

int Element::ColorIndex() const {
    return controller && controller->counter ? controller->counter->values.colorIndex : 0;
}

std::shared_ptr<Engine::Texture> Element::PlateTexture(const char* prefix, int number) {
    if (!prefix) return Engine::AssetCache::Texture("");
    char path[32];
    std::snprintf(path, sizeof path, "Plates/%s%d", prefix, number);
    return Engine::AssetCache::Texture(path);
}

void Element::SetTexture(Engine::Renderer* renderer, const std::shared_ptr<Engine::Texture>& texture) {
    if (renderer) renderer->GetMaterial().mainTexture = texture;
}

}  // namespace Korvo::Application
