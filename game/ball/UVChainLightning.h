#pragma once
// A jagged bolt drawn as a line strip: each frame it grows one more link down from `start` and
// fills it by midpoint displacement, then switches itself off after a fixed number of frames.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rendering.h"
#include "framework/node/Node.h"

namespace Korvo::Application {

class UVChainLightning : public Korvo::Node {
public:
    UVChainLightning() { points.reserve(kMaxPoints); }

    // Segments shorter than this are drawn straight.
    float detail = 1;
    // How far the first midpoint may stray on each axis.
    float displacement = 15;
    // What the bolt strikes (set by StartLight).
    Korvo::Node* target = nullptr;
    // Where the links hang from; placed yOffset above the target when the bolt starts.
    Engine::Transform* start = nullptr;
    float yOffset = 60;
    Engine::LineRenderer* lineRenderer = nullptr;

    // Shows the bolt over `ball` for `kLife` frames.
    virtual void StartLight(Korvo::Node* ball);

    // Link end points, relative to `start`.
    Engine::Vector3 startPoint;
    Engine::Vector3 endPoint;
    int frames = 0;
    int life = 0;

    static constexpr int kLife = 40;
    static constexpr size_t kMaxPoints = 512;

    void Update() override;

protected:
    void CollectLinePos(Engine::Vector3 from, Engine::Vector3 to, float spread);

    std::vector<Engine::Vector3> points;
};

}  // namespace Korvo::Application
