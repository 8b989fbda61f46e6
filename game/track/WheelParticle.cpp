#include "game/track/WheelParticle.h"

#include "framework/helpers/NodeMisc.h"
#include "framework/utils/Math.h"

namespace Korvo::Application {

void WheelParticle::SetSprite() {
    if (sprites.empty()) return;
    Node_Misc::SetSprite(this, sprites[size_t(Math::Random(0, int(sprites.size()) - 1))]);
}

}  // namespace Korvo::Application
