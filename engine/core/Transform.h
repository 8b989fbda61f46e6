#pragma once
// Placement in the hierarchy: local position, rotation and scale under a parent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 GetLocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 p);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);
    // Degrees in [0, 360), as a component engine reads them back.
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 GetPosition() const { return GetLocalToWorld().GetPosition(); }
    void SetPosition(Vector3 world);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 GetLossyScale() const;

    // Kept until this transform or one above it changes; the pieces ask for it many times a frame.
    const Matrix4x4& GetLocalToWorld() const {
        if (worldDirty) UpdateWorld();
        return world;
    }
    Matrix4x4 GetWorldToLocal() const { return GetLocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return GetLocalToWorld().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return GetWorldToLocal().MultiplyPoint(p); }
    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }

    Transform* GetParent() const { return parent; }
    // worldPositionStays true keeps the world placement, false keeps the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& GetChildren() const { return children; }
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t i) const { return children[i]; }
    // Room for this many children, so attaching up to that many never grows the list.
    void ReserveChildren(size_t count) { children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever this transform or an ancestor moves; lets observers skip unchanged ones.
    unsigned GetVersion() const { return version; }

protected:
    friend class Scene;
    void RemoveChild(Transform& child);
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}
    void MarkDirty();
    void UpdateWorld() const;
    Vector3 localPosition;

private:
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 world;
    mutable Quaternion worldRotation;  // physics asks for it for every placed collider, every frame
    mutable bool worldDirty = true;
    mutable bool rotationDirty = true;
    bool rootListed = false;  // in the scene's root list (kept by the scene)
    unsigned version = 1;
};

}  // namespace Engine
