#pragma once
// The coin icon beside a coin amount; the coin turns slowly while it is shown.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application::Entities {

class DisplayCurrency : public Entity {
public:
    Korvo::Node* icon = nullptr;
    Korvo::Entities::Text* text = nullptr;  // written by whoever shows the amount

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application::Entities
