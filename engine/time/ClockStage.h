#pragma once
// The loop's clock slot: game time advances by each logic frame.
#include "engine/core/FrameStage.h"
#include "engine/time/Clock.h"

namespace Engine {

class ClockStage final : public FrameStage {
public:
    explicit ClockStage(Clock& c) : clock(c) {}
    void Run(float dt) override { clock.AdvanceGame(dt); }

private:
    Clock& clock;
};

}  // namespace Engine
