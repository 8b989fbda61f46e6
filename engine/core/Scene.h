#pragma once
// Owns every GameObject, runs the behaviour hooks in creation order and tells observers
// (physics, rendering, audio) when components come and go.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

// Modules that mirror components (physics bodies, draw lists, sound voices) implement this.
class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    // The component became enabled in an active object, or stopped being so.
    virtual void OnComponentActivated(Component&) {}
    virtual void OnComponentDeactivated(Component&) {}
    // About to be freed; it was deactivated first if it was live.
    virtual void OnComponentDestroyed(Component&) {}
    virtual void OnHierarchyChanged(Transform&) {}
};

struct RenderSettings {
    bool fog = true;
    Color fogColor{0.8f, 0.85f, 0.95f, 1};
    float fogStart = 40;
    float fogEnd = 160;
    Color ambientLight{0.55f, 0.55f, 0.6f, 1};
    Vector3 lightDirection{-0.3f, -1.0f, 0.45f};
    Color lightColor{0.75f, 0.75f, 0.72f, 1};
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new object under `parent` (the scene root when null). Builders that wire components
    // before the hooks may run create the root of their tree with active = false.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr, bool active = true);
    // Deactivates now; frees the object and its children at the next safe point.
    void Destroy(GameObject& object);

    GameObject* Find(std::string_view name) const;
    const std::vector<Transform*>& GetRoots() const { return roots; }
    // The roots that are UI objects, in the same order: the canvases' walks skip the many 3D roots.
    const std::vector<Transform*>& GetUIRoots() const { return uiRoots; }
    size_t ObjectCount() const { return objects.size(); }

    RenderSettings& GetRenderSettings() { return renderSettings; }
    const RenderSettings& GetRenderSettings() const { return renderSettings; }

    void AddObserver(SceneObserver* observer);
    void RemoveObserver(SceneObserver* observer);

    // Seconds the current logic frame covers, as the Loop running the scene says; 0 before it
    // has run one.
    float FrameDelta() const { return frameDelta; }
    void SetFrameDelta(float seconds) { frameDelta = seconds; }

    // Hook walks, called by the Loop.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Frees objects destroyed since the last call.
    void FlushDestroyed();

    // Internal: called by GameObject, Transform and Component.
    void OnAttached(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnParentChanged(Transform& transform, Transform* oldParent);

private:
    GameObject& Make(std::string name, Transform* parent, bool active, bool ui);
    void Propagate(GameObject& object, bool parentActive);
    void MarkDestroyed(GameObject& object);
    void Refresh(Component& component);
    void SetLive(const Behaviour& b, bool live);
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    template <class F>
    void ForEachBehaviour(size_t walk, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Transform*> uiRoots;
    std::vector<Behaviour*> behaviours;  // creation order; null slots compacted at safe points
    // Beside `behaviours`, a bit per slot for each walk: set where the behaviour is live (and,
    // for a frame walk, has that hook), so the walks skip the many inactive pooled copies and
    // the hookless behaviours sixty-four slots at a time.
    enum Walk : size_t { kAllWalk, kUpdateWalk, kLateWalk, kFixedWalk, kWalks };
    std::array<std::vector<uint64_t>, kWalks> liveBits;
    std::vector<Behaviour*> pendingStarts;
    std::vector<GameObject*> pendingDestroy;
    std::vector<GameObject*> doomed;  // reused by FlushDestroyed
    std::vector<SceneObserver*> observers;
    RenderSettings renderSettings;
    float frameDelta = 0;
    int walking = 0;
};

}  // namespace Engine
