#include "game/core/Entity.h"

#include "framework/utils/Times.h"

namespace Korvo::Application {

double Entity::GameTime() {
    return Times::GameTime();
}

}  // namespace Korvo::Application
