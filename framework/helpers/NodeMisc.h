#pragma once
// Parenting, layers, sprites, materials and textures of a node.
#include <memory>
#include <string_view>

#include "engine/core/Assets.h"

namespace Korvo {

class Node;

struct Node_Misc {
    // transform true keeps the world placement, false the local one; a null parent is the scene root.
    static void SetParent(Node* node, Node* parent, bool transform);
    static Node* GetParent(Node* node);
    static void SetLayer(Node* node, int layer);
    static void SetMaterial(Node* node, const Engine::Material& material);
    // Sprite renderer and UI image; the image then takes the sprite's native size.
    static void SetSprite(Node* node, std::shared_ptr<Engine::Sprite> sprite);
    static void SetSprite(Node* node, std::string_view path);
    static void ChangeSprite(Node* node, std::shared_ptr<Engine::Sprite> sprite);
    // UI image only.
    static void ChangeSprite(Node* node, std::string_view path);
    static void SetTexture(Node* node, std::shared_ptr<Engine::Texture> texture);
    static void SetTexture(Node* node, std::string_view path);
};

}  // namespace Korvo
