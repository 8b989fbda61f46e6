#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace Engine {

namespace {
Behaviour* AsBehaviour(Component& c) {
    return c.HasRole(Component::kBehaviour) ? static_cast<Behaviour*>(&c) : nullptr;
}
}  // namespace

Scene::Scene() {
    objects.reserve(256);
    behaviours.reserve(256);
    for (auto& bits : liveBits) bits.reserve(16);
    pendingStarts.reserve(64);
    doomed.reserve(64);
}

Scene::~Scene() {
    // Observers see every live component stop, then every component go; no hooks run.
    for (auto& o : objects)
        for (auto& c : o->components) {
            if (c->observed)
                for (SceneObserver* obs : observers) obs->OnComponentDeactivated(*c);
            c->observed = false;
            c->live = false;
        }
    for (auto& o : objects)
        for (auto& c : o->components)
            for (SceneObserver* obs : observers) obs->OnComponentDestroyed(*c);
}

GameObject& Scene::Make(std::string name, Transform* parent, bool active, bool ui) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), ui)));
    GameObject& o = *objects.back();
    o.activeSelf = active;
    Transform& t = o.GetTransform();
    if (parent) {
        t.SetParent(parent, false);
    } else {
        AddRoot(t);
        Propagate(o, true);
    }
    return o;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
    return Make(std::move(name), parent, active, false);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent, bool active) {
    return Make(std::move(name), parent, active, true);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects)
        if (!o->destroyed && o->name == name) return o.get();
    return nullptr;
}

void Scene::AddObserver(SceneObserver* observer) {
    observers.push_back(observer);
}

void Scene::RemoveObserver(SceneObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void Scene::OnAttached(GameObject& object, Component& component) {
    if (auto* b = AsBehaviour(component)) {
        b->sceneSlot = int(behaviours.size());
        behaviours.push_back(b);
        if (behaviours.size() > liveBits[0].size() * 64)
            for (auto& bits : liveBits) bits.push_back(0);
    }
    if (!object.activeInHierarchy) return;
    if (auto* b = AsBehaviour(component); b && !b->awoken) {
        b->awoken = true;
        b->Awake();
        if (!object.activeInHierarchy) return;
    }
    Refresh(component);
}

void Scene::OnActiveChanged(GameObject& object) {
    Transform* parent = object.GetTransform().GetParent();
    Propagate(object, parent ? parent->GetGameObject().activeInHierarchy : true);
}

void Scene::OnEnabledChanged(Component& component) {
    Refresh(component);
}

void Scene::OnParentChanged(Transform& transform, Transform* oldParent) {
    Transform* parent = transform.GetParent();
    if (!oldParent && parent) RemoveRoot(transform);
    if (oldParent && !parent) AddRoot(transform);
    GameObject& o = transform.GetGameObject();
    Propagate(o, parent ? parent->GetGameObject().activeInHierarchy : true);
    for (SceneObserver* obs : observers) obs->OnHierarchyChanged(transform);
}

void Scene::Propagate(GameObject& object, bool parentActive) {
    bool now = parentActive && object.activeSelf && !object.destroyed;
    if (now == object.activeInHierarchy) return;
    object.activeInHierarchy = now;
    auto& comps = object.components;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (now) {
            if (auto* b = AsBehaviour(c); b && !b->awoken) {
                b->awoken = true;
                b->Awake();
            }
            // A hook may have switched the object off again; that walk has settled everything.
            if (object.activeInHierarchy != now) return;
        }
        Refresh(c);
        if (object.activeInHierarchy != now) return;
    }
    const auto& children = object.GetTransform().GetChildren();
    for (size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        Propagate(child->GetGameObject(), object.activeInHierarchy);
        if (object.activeInHierarchy != now) return;
        // A hook may have moved children in or out; settled ones return at once, so start over.
        i = (i < children.size() && children[i] == child) ? i + 1 : 0;
    }
}

void Scene::Refresh(Component& c) {
    bool effective = c.enabled && c.owner->activeInHierarchy && !c.owner->destroyed;
    if (effective == c.live) return;
    c.live = effective;
    auto* b = AsBehaviour(c);
    if (b) SetLive(*b, effective);
    if (effective) {
        // A disable hook that switches its component back on finds the observers still told "on".
        if (!c.observed) {
            c.observed = true;
            for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnComponentActivated(c);
        }
        if (!b) return;
        b->OnEnable();
        if (b->live && !b->started && !b->startQueued) {
            b->startQueued = true;
            pendingStarts.push_back(b);
        }
    } else {
        if (b) {
            b->OnDisable();
            if (c.live) return;  // switched back on inside its own hook
        }
        if (!c.observed) return;
        c.observed = false;
        for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnComponentDeactivated(c);
    }
}

void Scene::AddRoot(Transform& t) {
    t.rootListed = true;
    roots.push_back(&t);
    if (t.GetGameObject().GetRectTransform()) uiRoots.push_back(&t);
}

void Scene::RemoveRoot(Transform& t) {
    // A child made under its parent was never a root; a pooled copy leaves the root list soon
    // after it joined, so the search starts at the back.
    if (!t.rootListed) return;
    t.rootListed = false;
    auto drop = [&t](std::vector<Transform*>& list) {
        auto it = std::find(list.rbegin(), list.rend(), &t);
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    drop(roots);
    if (t.GetGameObject().GetRectTransform()) drop(uiRoots);
}

void Scene::SetLive(const Behaviour& b, bool live) {
    const size_t slot = size_t(b.sceneSlot);
    const uint64_t bit = uint64_t(1) << (slot % 64);
    const bool on[kWalks] = {live, live && (b.hooks & Behaviour::kUpdate),
                             live && (b.hooks & Behaviour::kLateUpdate),
                             live && (b.hooks & Behaviour::kFixedUpdate)};
    for (size_t w = 0; w < kWalks; ++w) {
        uint64_t& word = liveBits[w][slot / 64];
        word = on[w] ? word | bit : word & ~bit;
    }
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed = true;
    for (Transform* c : object.GetTransform().GetChildren()) MarkDestroyed(c->GetGameObject());
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed) return;
    // Marked before the disable hooks run, so none of them can bring the tree back or free it twice.
    MarkDestroyed(object);
    pendingDestroy.push_back(&object);
    Transform* parent = object.GetTransform().GetParent();
    Propagate(object, parent ? parent->GetGameObject().activeInHierarchy : true);
}

template <class F>
void Scene::ForEachBehaviour(size_t walk, F&& f) {
    ++walking;
    const std::vector<uint64_t>& bits = liveBits[walk];
    const size_t n = behaviours.size();
    for (size_t w = 0, words = (n + 63) / 64; w < words; ++w) {
        for (uint64_t todo = bits[w]; todo;) {
            const int j = std::countr_zero(todo);
            const size_t i = w * 64 + size_t(j);
            if (i >= n) break;
            Behaviour* b = behaviours[i];
            if (b && b->live && b->started) f(*b);
            // A hook may switch the slots after it on or off: read them again.
            todo = bits[w] & (~uint64_t(0) << j << 1);
        }
    }
    --walking;
}

void Scene::RunStarts() {
    ++walking;
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* b = pendingStarts[i];
        if (!b) continue;
        b->startQueued = false;
        if (b->live && !b->started) {
            b->started = true;
            b->Start();
        }
    }
    pendingStarts.clear();
    --walking;
}

void Scene::RunUpdates() {
    ForEachBehaviour(kUpdateWalk, [](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdates() {
    ForEachBehaviour(kLateWalk, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::RunFixedUpdates() {
    ForEachBehaviour(kFixedWalk, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachBehaviour(kAllWalk, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachBehaviour(kAllWalk, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Scene::FlushDestroyed() {
    if (walking > 0 || pendingDestroy.empty()) return;
    pendingDestroy.clear();
    // The flag is the authority: children that joined a destroyed tree go with it, and a destroyed
    // object moved under a survivor still goes.
    for (auto& o : objects) {
        Transform* p = o->GetTransform().GetParent();
        if (o->destroyed && (!p || !p->GetGameObject().destroyed)) MarkDestroyed(*o);
    }
    doomed.clear();
    for (auto& o : objects)
        if (o->destroyed) doomed.push_back(o.get());
    for (GameObject* o : doomed) {
        for (auto& c : o->components) {
            if (c->observed)
                for (SceneObserver* obs : observers) obs->OnComponentDeactivated(*c);
            c->observed = false;
            for (SceneObserver* obs : observers) obs->OnComponentDestroyed(*c);
            if (auto* b = AsBehaviour(*c)) {
                SetLive(*b, false);
                behaviours[size_t(b->sceneSlot)] = nullptr;
                std::replace(pendingStarts.begin(), pendingStarts.end(), b, static_cast<Behaviour*>(nullptr));
            }
        }
    }
    // Detach the tops of the doomed trees from surviving parents and the root list.
    for (GameObject* o : doomed) {
        Transform& t = o->GetTransform();
        Transform* p = t.GetParent();
        if (!p) {
            RemoveRoot(t);
        } else if (!p->GetGameObject().destroyed) {
            p->RemoveChild(t);
        }
    }
    doomed.clear();
    size_t kept = 0;
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (!b) continue;
        b->sceneSlot = int(kept);
        behaviours[kept] = b;
        // Slot `kept` is at or before `i`, whose bit has just been read.
        for (auto& bits : liveBits) {
            const bool on = (bits[i / 64] >> (i % 64)) & 1;
            const uint64_t bit = uint64_t(1) << (kept % 64);
            bits[kept / 64] = on ? bits[kept / 64] | bit : bits[kept / 64] & ~bit;
        }
        ++kept;
    }
    behaviours.resize(kept);
    for (auto& bits : liveBits) {
        bits.resize((kept + 63) / 64);
        if (kept % 64) bits.back() &= ~(~uint64_t(0) << (kept % 64));
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed; });
}

}  // namespace Engine
