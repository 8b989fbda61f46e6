#pragma once
// The sound effects switch and the calls through which all game code plays effects, so that a
// switched-off channel stays silent everywhere. The switch is read from the store under
// "states.sound" the first time it is used and saved at every change; on by default.
#include <memory>
#include <string_view>

#include "engine/tween/Sequence.h"
#include "framework/audio/Channel.h"

namespace Engine {
class AudioClip;
}

namespace Korvo::Audio {

class Sound {
public:
    enum class State { ENABLE = 0, DISABLE = 1 };
    static constexpr const char* kKey = "states.sound";

    // The clip a resource stem names ("Sounds/coin"), loaded once; null when there is none.
    static std::shared_ptr<const Engine::AudioClip> Clip(std::string_view stem);

    static State GetState();
    static bool IsEnabled() { return GetState() == State::ENABLE; }
    // Toggles, stores and saves; returns the new state.
    static State ChangeState();

    // volume and pitch above -1 replace the authored ones.
    static void Play(Engine::AudioSource* source, double volume = -1, double pitch = -1);
    // From the world position of `parent`.
    static void Play(const Node* parent, Engine::AudioSource* source);
    // Whatever the switch says.
    static void Stop(Engine::AudioSource* source);
    // Volume from start to finish over `time` seconds (in-out-sine), then action(source);
    // plays the source first when `play` and it is not playing. Disabled: nothing at all, and
    // the action never runs. The sequence belongs to no node.
    static Engine::Tween::Sequence Fade(Engine::AudioSource* source, double time, double start, double finish,
                                        FadeAction action = nullptr, bool play = false);
};

}  // namespace Korvo::Audio
