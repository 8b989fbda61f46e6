#pragma once
// The settings screen's two-position switch: a knob that slides, the ON and OFF labels, and a
// tint. A click turns the switch before the wired handler changes the setting.
#include <cstdint>

#include "framework/pages/Button.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application::Entities {

class SwitchButton : public Korvo::Entities::Button {
public:
    enum State : int32_t { NONE = 0, ENABLE = 1, DISABLE = 2 };

    static constexpr float kKnobOn = 40, kKnobOff = -45;

    Korvo::Node* element = nullptr;          // the knob
    Korvo::Entities::Text* text1 = nullptr;  // shown when on
    Korvo::Entities::Text* text2 = nullptr;  // shown when off
    State state = NONE;

    virtual void OnEnabled(bool animation);
    virtual void OnDisabled(bool animation);
    virtual void ChangeState(State next, bool animation);
    // Toggles ENABLE and DISABLE; nothing from NONE.
    virtual void ChangeState(bool animation);

    void OnPointerClick() override;
};

}  // namespace Korvo::Application::Entities
