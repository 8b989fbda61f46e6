#pragma once
// One segment of the lucky wheel: its prize and the picture for it. A ball or plate prize with
// nothing left to win pays its coins instead, until the application restarts.
#include <cstdint>

#include "game/core/Entity.h"
#include "game/rewards/DisplayWheel.h"

namespace Korvo::Application {

class DisplayWheelElement : public Entity {
public:
    // The segment's picture for each prize. (Named `pictures`: a node's `states` are its
    // created and pooled flags.)
    struct Pictures {
        Korvo::Node* currency = nullptr;
        Korvo::Node* plate = nullptr;
        Korvo::Node* ball = nullptr;
    };

    Pictures pictures;
    DisplayWheel::Type type = DisplayWheel::NONE;
    int parameter = 0;  // coins of a CURRENCY segment

    virtual void UpdateStates();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Korvo::Application
