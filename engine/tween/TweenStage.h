#pragma once
// The loop's tween slot: every playing sequence advances by the logic frame.
#include "engine/core/FrameStage.h"
#include "engine/tween/Manager.h"

namespace Engine::Tween {

class TweenStage final : public FrameStage {
public:
    explicit TweenStage(Manager& m) : manager(m) {}
    void Run(float dt) override { manager.Update(dt); }

private:
    Manager& manager;
};

}  // namespace Engine::Tween
