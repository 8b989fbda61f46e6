#include "framework/audio/Vibration.h"

#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "framework/audio/Switch.h"

namespace Korvo {

namespace {

struct VibrationSwitch : Audio::Detail::Switch {
    VibrationSwitch() : Switch(Vibration::kKey, int(Vibration::State::DISABLE)) {}
};

struct Spacing {
    float lastVibration = 0;
    bool vibrated = false;
};

Audio::Detail::Switch& Stored() {
    return Engine::Services::Objects().Get<VibrationSwitch>();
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

namespace Platform {

bool Vibration::Vibrate(Korvo::Vibration::Style) {
    Spacing& spacing = Engine::Services::Objects().Get<Spacing>();
    const Engine::Clock* clock = Engine::Services::Current().clock;
    float now = clock ? float(clock->GameTime()) : 0.0f;
    if (spacing.vibrated && !(now - spacing.lastVibration > timeBetweenVibrations)) return false;
    spacing.vibrated = true;
    spacing.lastVibration = now;
    return true;
}

float Vibration::LastVibration() {
    const Spacing* spacing = Engine::Services::Objects().Find<Spacing>();
    return spacing ? spacing->lastVibration : 0.0f;
}

}  // namespace Platform
}  // namespace Korvo
