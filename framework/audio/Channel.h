#pragma once
// What Sound and Music do alike, each behind its own switch.
#include <functional>

#include "engine/tween/Sequence.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Audio {

class Node;
// Run when a fade ends, with the faded source.
using FadeAction = std::function<void(Engine::AudioSource*)>;

namespace Detail {

void Play(bool enabled, Engine::AudioSource* source, double volume, double pitch);
void Play(bool enabled, const Node* parent, Engine::AudioSource* source);
Engine::Tween::Sequence Fade(bool enabled, Engine::AudioSource* source, double time, double start,
                             double finish, FadeAction action, bool play);

}  // namespace Detail
}  // namespace Korvo::Audio
