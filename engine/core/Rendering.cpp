#include "engine/core/Rendering.h"

#include "engine/core/GameObject.h"

namespace Engine {

Vector2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite) return {};
    return sprite->Size() / sprite->pixelsPerUnit;
}

namespace {
// Every particle system in the subtree of `t`, this object's first; no allocation, so effects
// can be played from a logic frame.
template <class F>
void ForEachSystem(Transform& t, F& f) {
    for (const auto& c : t.GetGameObject().GetAllComponents())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) f(*p);
    for (Transform* child : t.GetChildren()) ForEachSystem(*child, f);
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    ForEachSystem(GetTransform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (!p.playing) {
            p.playing = true;
            p.playTime = 0;
            p.emitCarry = 0;
            p.nextBurst = 0;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.playing = false;
        if (clear) p.particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles.clear(); });
}

namespace {
Matrix4x4 ViewOf(const Matrix4x4& localToWorld) {
    // The world is left-handed (z forward); GL cameras look down -z, so mirror z.
    Matrix4x4 flip;
    flip.m[2][2] = -1;
    return flip * localToWorld.Inverse();
}
}  // namespace

Matrix4x4 Camera::GetViewMatrix() const {
    return ViewOf(GetTransform().GetLocalToWorld());
}

Matrix4x4 Camera::Shot::GetViewMatrix() const {
    return ViewOf(localToWorld);
}

Camera::Shot Camera::Current() const {
    return {targetTexture,    GetTransform().GetLocalToWorld(),
            fieldOfView,      nearClipPlane,
            farClipPlane,     orthographic,
            orthographicSize, backgroundColor,
            clearFlags,       viewport};
}

void Camera::Render() {
    if (shots.size() >= kMaxPendingShots) shots.erase(shots.begin());
    shots.push_back(Current());
}

Matrix4x4 Camera::GetProjectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

}  // namespace Engine
