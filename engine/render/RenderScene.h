#pragma once
// What the renderers draw: the live cameras and drawing components of a scene, kept as the
// scene reports them. As the presentation stage of the logic frame (Loop::Slot::Presentation)
// it records trails, simulates particles, computes world bounds and raises the became-visible
// and became-invisible hooks from a frustum test, so a headless run behaves like a windowed one.
#include <cstdint>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Particles.h"
#include "engine/render/Viewport.h"

namespace Engine {

class RenderScene : public SceneObserver, public FrameStage {
public:
    enum class Kind : uint8_t { Mesh, Sprite, Particles, Trail, Line, Text };
    struct Item {
        Renderer* renderer;
        Kind kind;
        // What a mesh's world bounds were last worked out from: the transform's version and the
        // mesh with its own bounds. Most pieces stand still, so most frames reuse them.
        unsigned boundsVersion = 0;
        const Mesh* boundsMesh = nullptr;
        Bounds boundsLocal{};
    };

    explicit RenderScene(Scene& scene, uint32_t seed = 1);
    ~RenderScene() override;
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    // The drawable the pictures are made for; visibility uses the same aspect as drawing.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    Rect GetGameRect() const { return View::GameRect(screenWidth, screenHeight); }

    Scene& GetScene() const { return scene; }

    // Presentation stage.
    void Run(float dt) override;
    // Seconds of presentation time (trail clock).
    double Time() const { return time; }

    // Live cameras, ascending depth (creation order among equals).
    const std::vector<Camera*>& Cameras() const { return cameras; }
    // Live drawing components, in activation order.
    const std::vector<Item>& Items() const { return items; }
    Particles::Rng& Random() { return rng; }

    // A camera's pixel rectangle: in its target texture, or in the game's rectangle of the screen.
    Rect CameraPixels(const Camera& camera) const;
    // View-projection of a camera at the current screen size (or its target's size).
    Matrix4x4 ViewProjection(const Camera& camera) const;
    float CameraAspect(const Camera& camera) const;

    // SceneObserver.
    void OnComponentActivated(Component& c) override;
    void OnComponentDeactivated(Component& c) override;
    void OnComponentDestroyed(Component& c) override;

private:
    void Add(Component& c);
    void Remove(Component& c);
    void SortCameras();
    void UpdateBounds(Item& item);
    void UpdateVisibility();

    Scene& scene;
    std::vector<Item> items;
    std::vector<Camera*> cameras;
    struct Change {
        Renderer* renderer;
        bool visible;
    };
    std::vector<Change> changes;
    std::vector<Frustum> frusta;
    Particles::Rng rng;
    double time = 0;
    int screenWidth = View::kDesignWidth;
    int screenHeight = View::kDesignHeight;
};

}  // namespace Engine
