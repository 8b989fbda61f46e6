#pragma once
// The rigid body's velocities, forces and simulation switch. Without a body, getters give zero
// and setters do nothing.
#include "engine/core/Math.h"

namespace Engine {
struct RaycastHit;
}

namespace Korvo {

class Node;

struct Node_Physics {
    static Engine::Vector3 GetVelocity(Node* node);
    static double GetVelocityX(Node* node) { return GetVelocity(node).x; }
    static double GetVelocityY(Node* node) { return GetVelocity(node).y; }
    static double GetVelocityZ(Node* node) { return GetVelocity(node).z; }
    static void SetVelocity(Node* node, Engine::Vector3 velocity);
    static void SetVelocity(Node* node, double x, double y, double z);
    static void SetVelocity(Node* node, double x, double y) { SetVelocity(node, x, y, 0); }
    static void SetVelocityX(Node* node, double x);
    static void SetVelocityY(Node* node, double y);
    static void SetVelocityZ(Node* node, double z);

    static Engine::Vector3 GetAngularVelocity(Node* node);
    static double GetAngularVelocityX(Node* node) { return GetAngularVelocity(node).x; }
    static double GetAngularVelocityY(Node* node) { return GetAngularVelocity(node).y; }
    static double GetAngularVelocityZ(Node* node) { return GetAngularVelocity(node).z; }
    static void SetAngularVelocity(Node* node, Engine::Vector3 velocity);
    static void SetAngularVelocity(Node* node, double x, double y, double z);
    static void SetAngularVelocity(Node* node, double x, double y) { SetAngularVelocity(node, x, y, 0); }
    static void SetAngularVelocityX(Node* node, double x);
    static void SetAngularVelocityY(Node* node, double y);
    static void SetAngularVelocityZ(Node* node, double z);

    static void ResetVelocity(Node* node);
    static void SetForce(Node* node, double x, double y, double z);
    static void SetTorque(Node* node, double x, double y, double z);
    static void SetExplosionForce(Node* node, Engine::Vector3 position, double radius, double power);
    static bool GetGravity(Node* node);
    static void SetGravity(Node* node, bool state);
    // The pull on every body of the running scene; nothing without physics.
    static void SetWorldGravity(Engine::Vector3 gravity);
    // The nearest solid collider along the ray (triggers are passed through); false without physics.
    static bool Raycast(Engine::Vector3 origin, Engine::Vector3 direction, double distance,
                        Engine::RaycastHit& hit);
    static bool GetSimulate(Node* node);
    static void SetSimulate(Node* node, bool state);
    static void DisableSimulations(Node* node) { SetSimulate(node, false); }
    static void EnableSimulations(Node* node) { SetSimulate(node, true); }
};

}  // namespace Korvo
