#include "framework/audio/Channel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/tween/Manager.h"
#include "framework/audio/AudioNode.h"
#include "framework/utils/ServiceAccess.h"

namespace Korvo::Audio::Detail {

void Play(bool enabled, Engine::AudioSource* source, double volume, double pitch) {
    if (!source || !enabled) return;
    if (volume > -1) source->SetVolume(float(volume));
    if (pitch > -1) source->SetPitch(float(pitch));
    source->Play();
}

void Play(bool enabled, const Node* parent, Engine::AudioSource* source) {
    if (!source || !enabled) return;
    if (parent) source->GetTransform().SetPosition(parent->GetTransform().GetPosition());
    source->Play();
}

Engine::Tween::Sequence Fade(bool enabled, Engine::AudioSource* source, double time, double start,
                             double finish, FadeAction action, bool play) {
    if (!source || !enabled) return {};
    auto& tweens = Korvo::Detail::Require(Engine::Services::Current().tweens, "tweens");
    if (play && !source->IsPlaying()) Play(enabled, source, -1, -1);
    const float from = float(start);
    source->SetVolume(from);
    Engine::Tween::Sequence sequence = tweens.CreateSequence();
    // Targets the source, so the fade ends with it if the source goes first.
    sequence.SetTarget(source);
    sequence.Append(tweens
                        .To<float>([from] { return from; },
                                   [source](const float& v) { source->SetVolume(v); }, float(finish),
                                   float(time))
                        .SetEase(Engine::Tween::Ease::InOutSine));
    sequence.AppendCallback([action = std::move(action), source] {
        if (action) action(source);
    });
    return sequence;
}

}  // namespace Korvo::Audio::Detail
