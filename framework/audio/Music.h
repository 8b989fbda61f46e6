#pragma once
// The music switch: the same calls as Sound behind its own switch ("states.music", on by
// default). Turning music off pauses every audio source there is, effects included; turning it
// on resumes the ones that pause stopped.
#include "engine/tween/Sequence.h"
#include "framework/audio/Channel.h"

namespace Korvo::Audio {

class Music {
public:
    enum class State { ENABLE = 0, DISABLE = 1 };
    static constexpr const char* kKey = "states.music";

    static State GetState();
    static bool IsEnabled() { return GetState() == State::ENABLE; }
    // Toggles, stores and saves, then pauses or resumes every source; returns the new state.
    static State ChangeState();

    static void Play(Engine::AudioSource* source, double volume = -1, double pitch = -1);
    static void Play(const Node* parent, Engine::AudioSource* source);
    static void Stop(Engine::AudioSource* source);
    static Engine::Tween::Sequence Fade(Engine::AudioSource* source, double time, double start, double finish,
                                        FadeAction action = nullptr, bool play = false);
};

}  // namespace Korvo::Audio
