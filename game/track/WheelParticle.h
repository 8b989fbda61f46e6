#pragma once
// A particle of the lucky wheel screen, showing one of its sprites.
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "game/core/Entity.h"

namespace Korvo::Application {

class WheelParticle : public Entity {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    virtual void SetSprite();
};

}  // namespace Korvo::Application
