#pragma once
// The lucky wheel screen: one free spin an hour, a spin for a rewarded video while the hour
// runs, prizes of coins or a random ball or plate. Every spin restarts the hour.
#include <string_view>

#include "game/rewards/DisplayWheel.h"
#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Screens {

class Wheel : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
        Korvo::Entities::Button* action1 = nullptr;  // the free spin
        Korvo::Entities::Button* action2 = nullptr;  // a spin for a video
    };
    struct Texts {
        Korvo::Entities::Text* title = nullptr;
    };
    static constexpr std::string_view kTimeKey = "wheel.time";

    Buttons buttons;
    Texts texts;
    Korvo::Node* background = nullptr;
    Korvo::Node* decoration = nullptr;
    Korvo::Node* counter = nullptr;  // carries the DisplayWheelCounter
    DisplayWheel* wheel = nullptr;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    virtual void OnReset();
    virtual void OnWheelStart();
    virtual void OnWheelFinish(DisplayWheel::Type type, int parameter);
    virtual void OnClose();
    virtual void OnAction1();
    virtual void OnAction2();

    // When the next free spin comes ("wheel.time"). A stored time more than one wait ahead (the
    // clock was set back) is brought back to one wait from now and stored, so it never locks
    // the wheel for longer than an hour.
    static int GetTime();
    static bool IsFree();

private:
    void Appear(Korvo::Node* node, double y, double delay);
    void Leave(Korvo::Node* node, bool named);
};

}  // namespace Korvo::Application::Screens
