#pragma once
// The rigid body's data and the contact record. The physics module moves bodies from this data
// before each step and writes velocities back after it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    Rigidbody() : Component(kRigidbody) {}
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // simulation off: moved only by code
    bool continuousCollision = false;
    bool freezeRotation = false;
    Vector3 velocity;
    Vector3 angularVelocity;

    bool GetSimulate() const { return !isKinematic; }
    void SetSimulate(bool on) { isKinematic = !on; }

    struct PendingForce {
        enum class Kind { Force, Torque, Explosion } kind;
        Vector3 value;
        ForceMode mode = ForceMode::Force;
        Vector3 position;
        float radius = 0;
    };
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force) {
        pending.push_back({PendingForce::Kind::Force, f, mode, {}, 0});
    }
    void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force) {
        pending.push_back({PendingForce::Kind::Torque, t, mode, {}, 0});
    }
    void AddExplosionForce(float power, Vector3 position, float radius) {
        pending.push_back({PendingForce::Kind::Explosion, {power, 0, 0}, ForceMode::Force, position, radius});
    }
    // Consumed by the physics module at the next step.
    std::vector<PendingForce> pending;
};

struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Vector3 point;
    Vector3 normal;  // pointing from the other collider towards this one
    Vector3 relativeVelocity;
};

}  // namespace Engine
