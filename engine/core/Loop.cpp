#include "engine/core/Loop.h"

#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"

namespace Engine {

Loop::Loop(Scene& s, MessageQueue& m) : scene(s), messages(m) {}

void Loop::Run(Slot slot) {
    if (FrameStage* s = stages[size_t(slot)]) s->Run(kFixedDelta);
}

// One logic frame, always in this order:
//   1. queued phone-to-game messages reach their receivers;
//   2. fixed-step hooks, one physics step, then contact and trigger callbacks;
//   3. input: pointer and keyboard events, dispatched to the topmost UI element;
//   4. start hooks of behaviours that became active, then frame hooks;
//   5. the tween library advances every playing sequence (its callbacks run here);
//   6. late-frame hooks, then presentation work that follows the final state (trails, particles).
// Objects destroyed inside any of these are freed between steps, never during a walk.
void Loop::Step() {
    scene.SetFrameDelta(DeltaTime());
    Run(Slot::Clock);
    messages.Deliver();
    scene.FlushDestroyed();

    scene.RunFixedUpdates();
    Run(Slot::PhysicsStep);
    Run(Slot::PhysicsEvents);
    scene.FlushDestroyed();

    Run(Slot::Input);
    scene.FlushDestroyed();

    scene.RunStarts();
    scene.RunUpdates();
    scene.FlushDestroyed();

    Run(Slot::Tweens);
    scene.FlushDestroyed();

    scene.RunLateUpdates();
    Run(Slot::Presentation);
    scene.FlushDestroyed();
    ++frameCount;
}

}  // namespace Engine
