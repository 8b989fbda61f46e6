#include "game/core/Elements.h"

#include "framework/node/Pool.h"

namespace Korvo::Application {

std::array<Korvo::Pool*, 21> Elements::TrackPools() const {
    return {decoration1, decoration2, decoration3, decoration4, decoration5, plate,
            boost,       coin,        characterDecoration1, characterDecoration2, characterDecoration3,
            wheelParticle, finishPlate, tunnels, thinSlope, thinSlopeS, begin,
            diskCircle,  diskDiamond, diskTriangle, rollerEnd};
}

void Elements::Clear() {
    for (Korvo::Pool* pool : TrackPools())
        if (pool) pool->Clear();
}

void Elements::Pause() {
    for (Korvo::Pool* pool : TrackPools())
        if (pool) pool->Pause();
}

void Elements::Resume() {
    for (Korvo::Pool* pool : TrackPools())
        if (pool) pool->Resume();
}

}  // namespace Korvo::Application
