#include "game/ball/UVChainLightning.h"

#include "engine/core/Transform.h"
#include "framework/utils/Math.h"

namespace Korvo::Application {

void UVChainLightning::StartLight(Korvo::Node* ball) {
    target = ball;
    Create(true);
    startPoint = {};
    endPoint = {};
    frames = 0;
    life = kLife;
    if (lineRenderer) lineRenderer->positions.clear();
}

void UVChainLightning::Update() {
    if (!states.create) return;
    frames += 1;
    if (frames > life) {
        if (lineRenderer) lineRenderer->positions.clear();
        Destroy(true);
        return;
    }
    // The bolt hangs over the ball wherever it has rolled to.
    if (start && target)
        start->SetPosition(target->GetTransform().GetPosition() + Engine::Vector3{0, yOffset, 0});

    startPoint = endPoint;
    endPoint = {float(Math::Random(-30, 29)), float(Math::Random(-100, -1)), float(Math::Random(0, 49))};
    points.clear();
    CollectLinePos(startPoint, endPoint, displacement);
    if (points.size() < kMaxPoints) points.push_back(endPoint);

    if (!lineRenderer) return;
    const Engine::Vector3 origin = start ? start->GetPosition() : Engine::Vector3{};
    lineRenderer->positions.clear();
    for (const Engine::Vector3& p : points) lineRenderer->positions.push_back(origin + p);
}

void UVChainLightning::CollectLinePos(Engine::Vector3 from, Engine::Vector3 to, float spread) {
    if (points.size() >= kMaxPoints - 1) return;
    if (spread < detail || detail <= 0) {
        points.push_back(from);
        return;
    }
    auto jitter = [spread] { return (Math::Random(0.0, 1.0) - 0.5f) * spread; };
    const float jx = jitter();
    const float jy = jitter();
    const float jz = jitter();
    const Engine::Vector3 mid = (from + to) * 0.5f + Engine::Vector3{jx, jy, jz};
    CollectLinePos(from, mid, spread / 2);
    CollectLinePos(mid, to, spread / 2);
}

}  // namespace Korvo::Application
