#pragma once
// Everything laid on the track: takes its texture when it leaves the pool and goes back once
// the ball is well past it.
#include <memory>

#include "engine/core/Assets.h"
#include "game/core/Entity.h"

namespace Engine {
class Renderer;
}

namespace Korvo::Application {

class Element : public Entity {
public:
    // How far behind the ball a piece is removed.
    static constexpr float kRemoveBehind = 160;

    virtual void UpdateColor();

    void Update() override;
    void OnBecameInvisible() override {}
    void OnBecameVisible() override {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // Hangs the node under the environment's piece parent, keeping its local placement.
    void AttachToTrack();
    // The colour scheme of the counters, 0 when no counters are wired.
    int ColorIndex() const;
    // "Plates/<prefix><number>"; a null prefix is the empty path, which clears the texture.
    static std::shared_ptr<Engine::Texture> PlateTexture(const char* prefix, int number);
    static void SetTexture(Engine::Renderer* renderer, const std::shared_ptr<Engine::Texture>& texture);
};

}  // namespace Korvo::Application
