#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

Transform::~Transform() = default;

void Transform::MarkDirty() {
    worldDirty = true;
    rotationDirty = true;
    ++version;
    for (Transform* c : children) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    world = parent ? parent->GetLocalToWorld() * local : local;
    worldDirty = false;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::GetRotation() const {
    if (rotationDirty) {
        worldRotation = parent ? (parent->GetRotation() * localRotation).Normalized() : localRotation;
        rotationDirty = false;
    }
    return worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * q : q);
}

Vector3 Transform::GetLossyScale() const {
    return parent ? Vector3::Scale(parent->GetLossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    Transform* old = parent;
    if (old) {
        auto& sib = old->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation = parent ? (parent->GetRotation().Inverse() * worldRot).Normalized() : worldRot;
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    OnParentChanged(worldPositionStays);
    MarkDirty();
    GetScene().OnParentChanged(*this, old);
}

void Transform::RemoveChild(Transform& child) {
    children.erase(std::remove(children.begin(), children.end(), &child), children.end());
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent ? parent->children : GetScene().GetRoots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
    GetScene().OnParentChanged(*this, parent);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(int(parent->children.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

}  // namespace Engine
