#pragma once
// A plain best-score label that follows the best score every frame.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class DisplayScoreShare : public Entity {
public:
    Korvo::Node* icon = nullptr;
    Korvo::Entities::Text* text = nullptr;

    void Update() override;
};

}  // namespace Korvo::Application
