#include "engine/core/Rendering.h"

#include "engine/core/GameObject.h"

namespace Engine {

Vector2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite) return {};
    return sprite->Size() / sprite->pixelsPerUnit;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> all;
    GetGameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all)
        if (p != this) f(*p);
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

Matrix4x4 Camera::GetViewMatrix() const {
    // The world is left-handed (z forward); GL cameras look down -z, so mirror z.
    Matrix4x4 flip;
    flip.m[2][2] = -1;
    return flip * GetTransform().GetLocalToWorld().Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

}  // namespace Engine
