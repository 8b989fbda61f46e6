#pragma once
// What holds a ball that stopped: its place and motion, and each collider it touches with the
// place and scale of the piece it belongs to. For the soak's and the probe's stuck reports.
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/helpers/NodePhysics.h"
#include "game/ball/Character.h"

namespace Tools {

inline void ReportBall(Korvo::Application::Character& ball, const Engine::PhysicsWorld* physics) {
    const Engine::Vector3 p = ball.GetTransform().GetPosition();
    const Engine::Vector3 v = Korvo::Node_Physics::GetVelocity(&ball);
    std::printf("  ball (%.2f, %.2f, %.2f) velocity (%.1f, %.1f, %.1f), speed %.1f, %s%s\n", p.x, p.y, p.z,
                v.x, v.y, v.z, ball.speed, ball.ground ? "on the ground" : "in the air",
                ball.tunnel ? ", in a tunnel" : "");
    const auto* collider = ball.GetGameObject().GetComponent<Engine::Collider>();
    if (!physics || !collider) return;
    std::vector<Engine::Collider*> touching;
    physics->GetTouching(*collider, touching);
    for (const Engine::Collider* c : touching) {
        const Engine::GameObject& o = c->GetGameObject();
        const Engine::Transform* piece =
            o.GetTransform().GetParent() ? o.GetTransform().GetParent() : &o.GetTransform();
        const Engine::Vector3 own = o.GetTransform().GetPosition();
        const Engine::Vector3 at = piece->GetPosition();
        const Engine::Vector3 s = piece->GetLocalScale();
        std::printf(
            "  touching %s '%s'%s at (%.2f, %.2f, %.2f) of '%s' at (%.2f, %.2f, %.2f) scale (%.2f, %.2f, "
            "%.2f)\n",
            o.GetTag().c_str(), o.GetName().c_str(), c->isTrigger ? " (trigger)" : "", own.x, own.y, own.z,
            piece->GetGameObject().GetName().c_str(), at.x, at.y, at.z, s.x, s.y, s.z);
    }
}

}  // namespace Tools
