#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Manager.h"

namespace Engine::Tween::Testing {

constexpr float kFrame = 1.0f / 60.0f;

// A manager with a couple of animated properties and a log of callback events.
class TweenTest : public ::testing::Test {
protected:
    Manager manager;
    float x = 0;
    float y = 0;
    Vector3 position;
    std::vector<int> events;

    Tween MoveX(float end, float duration, Ease ease = Ease::Linear) {
        return manager.To<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration)
            .SetEase(ease);
    }
    Tween MoveY(float end, float duration, Ease ease = Ease::Linear) {
        return manager.To<float>([this] { return y; }, [this](const float& v) { y = v; }, end, duration)
            .SetEase(ease);
    }
    Tween MoveBy(Vector3 change, float duration, Ease ease = Ease::Linear) {
        return manager.Delta(change, duration, [this](const Vector3& d) { position += d; }).SetEase(ease);
    }
    Callback Record(int id) {
        return [this, id] { events.push_back(id); };
    }
    void Step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) manager.Update(dt);
    }
};

}  // namespace Engine::Tween::Testing
