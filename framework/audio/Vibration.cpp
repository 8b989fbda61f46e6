#include "framework/audio/Vibration.h"

#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "framework/audio/Switch.h"

namespace Korvo {

namespace {
Audio::Detail::Switch& Stored() {
    static Audio::Detail::Switch vibration{Vibration::kKey, int(Vibration::State::DISABLE)};
    return vibration;
}
}  // namespace

Vibration::State Vibration::GetState() {
    return Stored().Get() == int(State::ENABLE) ? State::ENABLE : State::DISABLE;
}

Vibration::State Vibration::ChangeState() {
    State next = IsEnabled() ? State::DISABLE : State::ENABLE;
    Stored().Set(int(next));
    return next;
}

bool Vibration::Vibrate(Style style) {
    return IsEnabled() && Platform::Vibration::Vibrate(style);
}

void Vibration::ResetForTests() {
    Stored().Forget();
}

namespace Platform {

bool Vibration::Vibrate(Korvo::Vibration::Style) {
    const Engine::Clock* clock = Engine::Services::Current().clock;
    float now = clock ? float(clock->GameTime()) : 0.0f;
    if (vibrated && !(now - lastVibration > timeBetweenVibrations)) return false;
    vibrated = true;
    lastVibration = now;
    return true;
}

void Vibration::ResetForTests() {
    lastVibration = 0;
    timeBetweenVibrations = 1.0f;
    vibrated = false;
}

}  // namespace Platform
}  // namespace Korvo
