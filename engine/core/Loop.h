#pragma once
// One logic frame of 1/60 s. Modules plug their work into the fixed slots; tests call Step().
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/FrameStage.h"

namespace Engine {

class Scene;
class MessageQueue;

class Loop {
public:
    static constexpr float kFixedDelta = 1.0f / 60.0f;

    enum class Slot { Clock, PhysicsStep, PhysicsEvents, Input, Tweens, Presentation, Count };

    Loop(Scene& scene, MessageQueue& messages);

    void SetStage(Slot slot, FrameStage* stage) { stages[size_t(slot)] = stage; }
    FrameStage* GetStage(Slot slot) const { return stages[size_t(slot)]; }

    void Step();
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }

    uint64_t FrameCount() const { return frameCount; }
    float DeltaTime() const { return kFixedDelta; }

private:
    void Run(Slot slot);

    Scene& scene;
    MessageQueue& messages;
    std::array<FrameStage*, size_t(Slot::Count)> stages{};
    uint64_t frameCount = 0;
};

}  // namespace Engine
