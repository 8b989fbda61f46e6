#include "framework/audio/AudioState.h"

#include "engine/core/Services.h"
#include "engine/tween/Manager.h"

namespace Korvo::Audio {

State& State::operator=(const State& other) {
    if (this == &other) return *this;
    pause = other.pause;
    value = other.value;
    index = other.index;
    return *this;
}

State::~State() {
    // The timer calls back into this record. With no tween manager installed any more, the
    // manager (and the timer) are already gone.
    if (Engine::Services::Current().tweens) sequence.Kill();
}

void State::Reset() {
    index = 0;
    value = 1.0;
}

double State::Update(double step) {
    double result = value;
    value += step;
    index += 1;
    if (pause > 0) {
        sequence.Kill();
        if (Engine::Tween::Manager* tweens = Engine::Services::Current().tweens) {
            sequence = tweens->CreateSequence();
            sequence.AppendInterval(float(pause)).AppendCallback([this] { Reset(); });
        }
    }
    return result;
}

}  // namespace Korvo::Audio
