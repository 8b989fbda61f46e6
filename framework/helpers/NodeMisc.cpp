#include "framework/helpers/NodeMisc.h"

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "framework/node/Node.h"

namespace Korvo {

void Node_Misc::SetParent(Node* node, Node* parent, bool transform) {
    node->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, transform);
}

Node* Node_Misc::GetParent(Node* node) {
    Engine::Transform* p = node->GetTransform().GetParent();
    return p ? p->GetGameObject().GetComponent<Node>() : nullptr;
}

void Node_Misc::SetLayer(Node* node, int layer) {
    node->GetGameObject().SetLayer(layer);
}

void Node_Misc::SetMaterial(Node* node, const Engine::Material& material) {
    if (auto* s = node->components.spriteRenderer) s->SetMaterial(material);
    // UI images draw with the canvas material; only its colour carries over.
    if (auto* i = node->components.imageRenderer) i->color = material.color;
}

void Node_Misc::SetSprite(Node* node, std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* s = node->components.spriteRenderer) s->sprite = sprite;
    if (auto* i = node->components.imageRenderer) {
        i->sprite = sprite;
        i->SetNativeSize();
    }
}

void Node_Misc::SetSprite(Node* node, std::string_view path) {
    SetSprite(node, Engine::AssetCache::Sprite(path));
}

void Node_Misc::ChangeSprite(Node* node, std::shared_ptr<Engine::Sprite> sprite) {
    SetSprite(node, std::move(sprite));
}

void Node_Misc::ChangeSprite(Node* node, std::string_view path) {
    Engine::Image* image = node->components.imageRenderer;
    if (!image) return;
    image->sprite = Engine::AssetCache::Sprite(path);
    image->SetNativeSize();
}

void Node_Misc::SetTexture(Node* node, std::shared_ptr<Engine::Texture> texture) {
    if (auto* m = node->components.meshRenderer) m->GetMaterial().mainTexture = std::move(texture);
}

void Node_Misc::SetTexture(Node* node, std::string_view path) {
    SetTexture(node, Engine::AssetCache::Texture(path));
}

}  // namespace Korvo
