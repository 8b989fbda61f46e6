#pragma once
// A banner that drops in from the top, stays a second and goes back up by itself.
#include "game/screens/Popup.h"

namespace Korvo::Application::Popups {

class Notification : public Popup {
public:
    static constexpr float kUp = 100, kDown = -150;  // anchored y out of sight and in view

    bool CustomShow() override;
    bool CustomHide() override;
};

}  // namespace Korvo::Application::Popups
