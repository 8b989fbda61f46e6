#pragma once
// The pools of everything the generator and the effects make during a level, and the walks
// over all the track pools at once.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Korvo {
class Pool;
}

namespace Korvo::Application {

class Elements : public Engine::Behaviour {
public:
    Korvo::Pool* decoration1 = nullptr;
    Korvo::Pool* decoration2 = nullptr;
    Korvo::Pool* decoration3 = nullptr;
    Korvo::Pool* decoration4 = nullptr;
    Korvo::Pool* decoration5 = nullptr;
    Korvo::Pool* plate = nullptr;
    Korvo::Pool* boost = nullptr;
    Korvo::Pool* coin = nullptr;
    Korvo::Pool* characterDecoration1 = nullptr;
    Korvo::Pool* characterDecoration2 = nullptr;
    Korvo::Pool* characterDecoration3 = nullptr;
    Korvo::Pool* currency = nullptr;  // interface coins: never frozen or cleared with the world
    Korvo::Pool* wheelParticle = nullptr;
    Korvo::Pool* finishPlate = nullptr;
    Korvo::Pool* tunnels = nullptr;
    Korvo::Pool* thinSlope = nullptr;
    Korvo::Pool* thinSlopeS = nullptr;
    Korvo::Pool* begin = nullptr;
    Korvo::Pool* diskCircle = nullptr;
    Korvo::Pool* diskDiamond = nullptr;
    Korvo::Pool* diskTriangle = nullptr;
    Korvo::Pool* rollerEnd = nullptr;

    virtual void Clear();
    virtual void Pause();
    virtual void Resume();

    // Makes `pool` one of the track pools that Clear, Pause and Resume walk (in the order added)
    // and returns it; the interface coins are not one.
    Korvo::Pool* Track(Korvo::Pool* pool);
    std::span<Korvo::Pool* const> TrackPools() const { return trackPools; }

private:
    std::vector<Korvo::Pool*> trackPools;
};

}  // namespace Korvo::Application
