#pragma once
// The test world's physics driven by the real frame loop, and builders for the shapes the game
// uses: plates (boxes), the ball (a sphere body), trigger volumes and flat meshes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Physics.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/World.h"

namespace Engine::PhysicsTest {

// Everything the physics callbacks told one object, in order.
struct Heard {
    enum Kind { COLLISION_ENTER, COLLISION_EXIT, TRIGGER_ENTER, TRIGGER_EXIT };
    Kind kind;
    GameObject* other;
    Vector3 normal;
    Vector3 relativeVelocity;
};

class Listener : public Behaviour {
public:
    std::vector<Heard> heard;
    void OnCollisionEnter(const Collision& c) override {
        heard.push_back({Heard::COLLISION_ENTER, c.gameObject, c.normal, c.relativeVelocity});
    }
    void OnCollisionExit(const Collision& c) override {
        heard.push_back({Heard::COLLISION_EXIT, c.gameObject, c.normal, c.relativeVelocity});
    }
    void OnTriggerEnter(Collider& c) override {
        heard.push_back({Heard::TRIGGER_ENTER, &c.GetGameObject(), {}, {}});
    }
    void OnTriggerExit(Collider& c) override {
        heard.push_back({Heard::TRIGGER_EXIT, &c.GetGameObject(), {}, {}});
    }
    int Count(Heard::Kind kind) const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { world->SetGravity({0, -30, 0}); }

    void Frames(int n) { w.Step(n); }

    GameObject& Plate(const std::string& name, Vector3 position, Vector3 size,
                      const std::string& tag = "PLATE") {
        GameObject& o = scene.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<Listener>();
        return o;
    }

    GameObject& Trigger(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& o = Plate(name, position, size, "COIN");
        o.GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }

    GameObject& Ball(Vector3 position, Vector3 velocity = {}, float radius = 0.5f) {
        GameObject& o = scene.CreateObject("ball");
        o.SetTag("Player");
        o.GetTransform().SetPosition(position);
        auto& rb = o.AddComponent<Rigidbody>();
        rb.velocity = velocity;
        o.AddComponent<SphereCollider>().radius = radius;
        o.AddComponent<Listener>();
        return o;
    }

    static Listener& Ears(GameObject& o) { return *o.GetComponent<Listener>(); }
    static Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }
    static Vector3 Position(GameObject& o) { return o.GetTransform().GetPosition(); }

    Support::World w;
    Scene& scene = w.scene;
    PhysicsWorld* world = &w.physics;
};

}  // namespace Engine::PhysicsTest
