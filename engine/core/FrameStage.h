#pragma once
// A module's part of the logic frame (physics step, input dispatch, tweens); see Loop.

namespace Engine {

class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void Run(float dt) = 0;
};

}  // namespace Engine
