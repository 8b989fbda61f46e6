#include "game/core/Elements.h"

#include "framework/node/Pool.h"

namespace Korvo::Application {

Korvo::Pool* Elements::Track(Korvo::Pool* pool) {
    if (pool) trackPools.push_back(pool);
    return pool;
}

void Elements::Clear() {
    for (Korvo::Pool* pool : TrackPools()) pool->Clear();
}

void Elements::Pause() {
    for (Korvo::Pool* pool : TrackPools()) pool->Pause();
}

void Elements::Resume() {
    for (Korvo::Pool* pool : TrackPools()) pool->Resume();
}

}  // namespace Korvo::Application
