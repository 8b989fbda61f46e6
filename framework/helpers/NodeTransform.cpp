#include "framework/helpers/NodeTransform.h"

#include "framework/node/Node.h"

namespace Korvo {

using Engine::Vector2;
using Engine::Vector3;

Vector3 Node_Position::GetPosition(Node* node) {
    if (auto* rt = node->components.rectTransform) {
        Vector2 a = rt->GetAnchoredPosition();
        return {a.x, a.y, 0};
    }
    return node->GetTransform().GetLocalPosition();
}

double Node_Position::GetPositionZ(Node* node) {
    return node->GetTransform().GetLocalPosition().z;
}

void Node_Position::SetPosition(Node* node, Vector3 p) {
    if (auto* rt = node->components.rectTransform)
        rt->SetAnchoredPosition({p.x, p.y});
    else
        node->GetTransform().SetLocalPosition(p);
}

void Node_Position::SetPosition(Node* node, double x, double y, double z) {
    SetPosition(node, Vector3{float(x), float(y), float(z)});
}

void Node_Position::SetPosition(Node* node, Vector2 p) {
    SetPosition(node, p.x, p.y);
}

void Node_Position::SetPosition(Node* node, double x, double y) {
    SetPosition(node, Vector3{float(x), float(y), float(GetPositionZ(node))});
}

void Node_Position::SetPositionX(Node* node, double x) {
    Vector3 p = GetPosition(node);
    SetPosition(node, x, p.y);
}

void Node_Position::SetPositionY(Node* node, double y) {
    Vector3 p = GetPosition(node);
    SetPosition(node, p.x, y);
}

void Node_Position::SetPositionZ(Node* node, double z) {
    if (auto* rt = node->components.rectTransform) {
        Vector2 a = rt->GetAnchoredPosition();
        rt->SetAnchoredPosition3D({a.x, a.y, float(z)});
        return;
    }
    Vector3 p = node->GetTransform().GetLocalPosition();
    node->GetTransform().SetLocalPosition({p.x, p.y, float(z)});
}

Vector3 Node_Rotation::GetRotation(Node* node) {
    return node->GetTransform().GetLocalEulerAngles();
}

void Node_Rotation::SetRotation(Node* node, Vector3 r) {
    node->GetTransform().SetLocalEulerAngles(r);
}

void Node_Rotation::SetRotation(Node* node, double x, double y, double z) {
    SetRotation(node, Vector3{float(x), float(y), float(z)});
}

void Node_Rotation::SetRotation(Node* node, double rotation) {
    SetRotation(node, 0, 0, rotation);
}

void Node_Rotation::SetRotationX(Node* node, double x) {
    Vector3 r = GetRotation(node);
    SetRotation(node, x, r.y, r.z);
}

void Node_Rotation::SetRotationY(Node* node, double y) {
    Vector3 r = GetRotation(node);
    SetRotation(node, r.x, y, r.z);
}

void Node_Rotation::SetRotationZ(Node* node, double z) {
    Vector3 r = GetRotation(node);
    SetRotation(node, r.x, r.y, z);
}

double Node_Scale::GetScaleX(Node* node) {
    return node->GetTransform().GetLocalScale().x;
}
double Node_Scale::GetScaleY(Node* node) {
    return node->GetTransform().GetLocalScale().y;
}
double Node_Scale::GetScaleZ(Node* node) {
    return node->GetTransform().GetLocalScale().z;
}

void Node_Scale::SetScale(Node* node, double scale) {
    SetScale(node, scale, scale, scale);
}

void Node_Scale::SetScale(Node* node, Vector3 s) {
    node->GetTransform().SetLocalScale(s);
}

void Node_Scale::SetScale(Node* node, double x, double y, double z) {
    SetScale(node, Vector3{float(x), float(y), float(z)});
}

void Node_Scale::SetScaleX(Node* node, double x) {
    Vector3 s = node->GetTransform().GetLocalScale();
    SetScale(node, x, s.y, s.z);
}

void Node_Scale::SetScaleY(Node* node, double y) {
    Vector3 s = node->GetTransform().GetLocalScale();
    SetScale(node, s.x, y, s.z);
}

void Node_Scale::SetScaleZ(Node* node, double z) {
    Vector3 s = node->GetTransform().GetLocalScale();
    SetScale(node, s.x, s.y, z);
}

bool Node_Scale::GetFlipX(Node* node) {
    auto* s = node->components.spriteRenderer;
    return s && s->flipX;
}

bool Node_Scale::GetFlipY(Node* node) {
    auto* s = node->components.spriteRenderer;
    return s && s->flipY;
}

void Node_Scale::SetFlipX(Node* node, bool state) {
    if (auto* s = node->components.spriteRenderer) s->flipX = state;
}

void Node_Scale::SetFlipY(Node* node, bool state) {
    if (auto* s = node->components.spriteRenderer) s->flipY = state;
}

Vector3 Node_Size::GetSize(Node* node) {
    auto* m = node->components.meshRenderer;
    if (!m || !m->mesh) return {};
    return m->mesh->bounds.Transformed(node->GetTransform().GetLocalToWorld()).Size();
}

double Node_Size::GetWidth(Node* node) {
    if (auto* s = node->components.spriteRenderer)
        return s->sprite ? s->sprite->Size().x / s->sprite->pixelsPerUnit : 0;
    if (auto* rt = node->components.rectTransform) return rt->GetSize().x;
    return 0;
}

double Node_Size::GetHeight(Node* node) {
    if (auto* s = node->components.spriteRenderer)
        return s->sprite ? s->sprite->Size().y / s->sprite->pixelsPerUnit : 0;
    if (auto* rt = node->components.rectTransform) return rt->GetSize().y;
    return 0;
}

double Node_Size::GetWidthScaled(Node* node) {
    return GetWidth(node) * Node_Scale::GetScaleX(node);
}

double Node_Size::GetHeightScaled(Node* node) {
    return GetHeight(node) * Node_Scale::GetScaleX(node);
}

void Node_Size::SetSize(Node* node, double width, double height) {
    Vector2 size{float(width), float(height)};
    if (auto* s = node->components.spriteRenderer) s->size = size;
    if (auto* rt = node->components.rectTransform) rt->SetSize(size);
}

// Each component keeps its own other dimension.
void Node_Size::SetWidth(Node* node, double width) {
    if (auto* s = node->components.spriteRenderer) s->size = {float(width), s->DrawSize().y};
    if (auto* rt = node->components.rectTransform) rt->SetSize({float(width), rt->GetSize().y});
}

void Node_Size::SetHeight(Node* node, double height) {
    if (auto* s = node->components.spriteRenderer) s->size = {s->DrawSize().x, float(height)};
    if (auto* rt = node->components.rectTransform) rt->SetSize({rt->GetSize().x, float(height)});
}

}  // namespace Korvo
