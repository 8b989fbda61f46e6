#include "game/core/Entity.h"

#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace Korvo::Application {

double Entity::GameTime() {
    const Engine::Clock* clock = Engine::Services::Current().clock;
    return clock ? clock->GameTime() : 0.0;
}

}  // namespace Korvo::Application
