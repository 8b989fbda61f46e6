#include "framework/helpers/TweenTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "framework/helpers/TweenAppend.h"

namespace Korvo {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Tween::Tween;

Tween Tweener_Move::Move(Node* node, double time, double x, double y, double z) {
    Vector3 target{float(x), float(y), float(z)};
    if (Engine::RectTransform* rt = node->components.rectTransform) {
        return Detail::Append(
            node, Detail::Tweens().To<Vector3>([rt] { return rt->GetAnchoredPosition3D(); },
                                               [rt](const Vector3& v) { rt->SetAnchoredPosition3D(v); },
                                               target, float(time)));
    }
    Engine::Transform* t = &node->GetTransform();
    return Detail::Append(node, Detail::Tweens().To<Vector3>(
                                    [t] { return t->GetLocalPosition(); },
                                    [t](const Vector3& v) { t->SetLocalPosition(v); }, target, float(time)));
}

Tween Tweener_Move::MoveBy(Node* node, double time, double x, double y, double z) {
    Engine::Transform* t = &node->GetTransform();
    return Detail::Append(
        node, Detail::Tweens().Delta({float(x), float(y), float(z)}, float(time), [t](const Vector3& d) {
            t->SetLocalPosition(t->GetLocalPosition() + d);
        }));
}

Tween Tweener_Rotate::Rotate(Node* node, double time, double x, double y, double z) {
    Engine::Transform* t = &node->GetTransform();
    Quaternion target = Quaternion::Euler(float(x), float(y), float(z));
    return Detail::Append(node, Detail::Tweens().To<Quaternion>(
                                    [t] { return t->GetRotation(); },
                                    [t](const Quaternion& q) { t->SetRotation(q); }, target, float(time)));
}

Tween Tweener_Rotate::Rotate(Node* node, double time, double rotation) {
    Vector3 e = node->GetTransform().GetLocalEulerAngles();
    return Rotate(node, time, e.x, e.y, rotation);
}

Tween Tweener_Rotate::RotateBy(Node* node, double time, double x, double y, double z) {
    Engine::Transform* t = &node->GetTransform();
    return Detail::Append(
        node, Detail::Tweens().Delta({float(x), float(y), float(z)}, float(time), [t](const Vector3& d) {
            t->SetLocalRotation(t->GetLocalRotation() * Quaternion::Euler(d));
        }));
}

Tween Tweener_Scale::Scale(Node* node, double time, double x, double y, double z) {
    Engine::Transform* t = &node->GetTransform();
    return Detail::Append(node, Detail::Tweens().To<Vector3>([t] { return t->GetLocalScale(); },
                                                             [t](const Vector3& v) { t->SetLocalScale(v); },
                                                             {float(x), float(y), float(z)}, float(time)));
}

Tween Tweener_Scale::ScaleBy(Node* node, double time, double x, double y, double z) {
    Engine::Transform* t = &node->GetTransform();
    return Detail::Append(
        node, Detail::Tweens().Delta({float(x), float(y), float(z)}, float(time),
                                     [t](const Vector3& d) { t->SetLocalScale(t->GetLocalScale() + d); }));
}

Tween Tweener_Shake::Shake(Node* node, double time, double strength, double vibrate, double randomness,
                           bool fade) {
    Engine::Transform* t = &node->GetTransform();
    bool ui = node->components.rectTransform != nullptr;
    return Detail::Append(
        node, Detail::Tweens().Shake([t] { return t->GetLocalPosition(); },
                                     [t](const Vector3& v) { t->SetLocalPosition(v); }, float(time),
                                     float(strength), int(vibrate), float(randomness), fade, ui));
}

Tween Tweener_Size::Size(Node* node, double time, double x, double y) {
    Engine::RectTransform* rt = node->components.rectTransform;
    if (!rt) return {};
    return Detail::Append(node, Detail::Tweens().To<Vector2>([rt] { return rt->GetSize(); },
                                                             [rt](const Vector2& v) { rt->SetSize(v); },
                                                             {float(x), float(y)}, float(time)));
}

Tween Tweener_Progress::Progress(Node* node, double time, double value) {
    Engine::Image* image = node->components.imageRenderer;
    if (!image) return {};
    return Detail::Append(node, Detail::Tweens().To<float>([image] { return image->fillAmount; },
                                                           [image](const float& v) { image->fillAmount = v; },
                                                           float(value), float(time)));
}

Tween Tweener_Camera::Field(Node* node, double time, double value) {
    Engine::Camera* camera = node->GetGameObject().GetComponent<Engine::Camera>();
    if (!camera) return {};
    return Detail::Append(
        node, Detail::Tweens().To<float>([camera] { return camera->fieldOfView; },
                                         [camera](const float& v) { camera->fieldOfView = v; }, float(value),
                                         float(time)));
}

}  // namespace Korvo
