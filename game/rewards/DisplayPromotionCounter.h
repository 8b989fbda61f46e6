#pragma once
// The countdown to the calendar's next day: "NEXT REWARD IN:hh:mm:ss", every frame.
#include <string>

#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class DisplayPromotionCounter : public Entity {
public:
    Korvo::Entities::Text* text = nullptr;
    std::string nextStr;
    std::string showStr;

    void Update() override;
    // The countdown for the time left until `due`, after `prefix`.
    static void Format(std::string& out, const std::string& prefix, int due);

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
