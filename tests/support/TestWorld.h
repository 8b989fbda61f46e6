#pragma once
// A scene, loop and tween manager installed as the running services, stepped frame by frame.
#include <memory>

#include "engine/core/FrameStage.h"
#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/tween/Manager.h"
#include "engine/tween/TweenStage.h"

namespace Support {

inline Engine::Services ServicesOf(Engine::Scene& scene, Engine::Loop& loop, Engine::MessageQueue& messages,
                                   Engine::Tween::Manager& tweens, Engine::Services base = {}) {
    base.scene = &scene;
    base.loop = &loop;
    base.messages = &messages;
    base.tweens = &tweens;
    return base;
}

class TestWorld {
public:
    explicit TestWorld(Engine::Services extra = {})
        : loop(scene, messages), tweenStage(tweens), scope(ServicesOf(scene, loop, messages, tweens, extra)) {
        loop.SetStage(Engine::Loop::Slot::Tweens, &tweenStage);
    }
    ~TestWorld() { tweens.KillAll(); }

    void Step(int frames = 1) { loop.Step(frames); }
    // Steps whole frames covering `seconds` of game time.
    void Run(double seconds) { loop.Step(int(seconds * 60.0 + 0.5)); }

    Engine::Scene scene;
    Engine::MessageQueue messages;
    Engine::Loop loop;
    Engine::Tween::Manager tweens;
    Engine::Tween::TweenStage tweenStage;
    Engine::ServicesScope scope;
};

}  // namespace Support
