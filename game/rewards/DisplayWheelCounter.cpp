#include "game/rewards/DisplayWheelCounter.h"

#include "framework/pages/Text.h"
#include "framework/utils/Times.h"
#include "game/rewards/Wheel.h"

namespace Korvo::Application {

int DisplayWheelCounter::GetTime() {
    return Screens::Wheel::GetTime();
}

void DisplayWheelCounter::Update() {
    Entity::Update();
    if (!states.create) return;
    int t = GetTime();
    if (text)
        text->SetData({std::string_view(Times::Decorate(Times::HoursLeft(t))),
                       std::string_view(Times::Decorate(Times::MinutesLeft(t))),
                       std::string_view(Times::Decorate(Times::SecondsLeft(t)))});
    if (t - Times::Now() > 0 || !wheel) return;
    // Not while the wheel turns, nor while the counter is already leaving.
    bool spinning =
        wheel->wheel && wheel->wheel->background && wheel->wheel->background->GetTween("animation");
    if (!spinning && !GetTween("animation")) wheel->OnReset();
}

}  // namespace Korvo::Application
