#pragma once
// The best-score panel: gold, and pulsing when this run has beaten the best.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class DisplayScore : public Entity {
public:
    Korvo::Node* icon = nullptr;
    Korvo::Entities::Text* text = nullptr;  // one number, "^1"

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
