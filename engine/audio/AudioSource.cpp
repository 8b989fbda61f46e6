#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Services.h"
#include "engine/tween/Manager.h"

namespace Engine {

AudioSource::~AudioSource() {
    if (system) system->Unbind(*this);
    // Fades target their source; they must not outlive it.
    if (Tween::Manager* tweens = Services::Current().tweens) tweens->Kill(this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) return;
    clip = std::move(value);
    startTime = 0;
    pausedByAll = false;
    if (HasVoice()) system->SetVoiceClip(voice, clip);
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) return;
    volume = std::clamp(value, 0.0f, 1.0f);
    if (HasVoice()) system->SetVoiceGain(voice, volume);
}

void AudioSource::SetPitch(float value) {
    if (std::isnan(value)) return;
    pitch = std::max(value, 0.0f);
    if (HasVoice()) system->SetVoicePitch(voice, pitch);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (HasVoice()) system->SetVoiceLoop(voice, loop);
}

void AudioSource::SetSpatial(bool value) {
    spatial = value;
    if (HasVoice()) system->PushPlacement(*this);
}

void AudioSource::Play() {
    if (!HasVoice() || !clip) return;
    pausedByAll = false;
    system->PushPlacement(*this);
    system->PlayVoice(voice, startTime);
    startTime = 0;
}

void AudioSource::Pause() {
    if (HasVoice() && system->GetVoiceState(voice) == AudioSystem::VoiceState::Playing)
        system->PauseVoice(voice);
}

void AudioSource::UnPause() {
    pausedByAll = false;
    if (HasVoice() && system->GetVoiceState(voice) == AudioSystem::VoiceState::Paused)
        system->ResumeVoice(voice);
}

void AudioSource::Stop() {
    startTime = 0;
    pausedByAll = false;
    if (HasVoice()) system->StopVoice(voice);
}

bool AudioSource::IsPlaying() const {
    return HasVoice() && system->GetVoiceState(voice) == AudioSystem::VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    return HasVoice() && system->GetVoiceState(voice) == AudioSystem::VoiceState::Paused;
}

float AudioSource::GetTime() const {
    if (HasVoice() && system->GetVoiceState(voice) != AudioSystem::VoiceState::Stopped)
        return system->GetVoiceOffset(voice);
    return startTime;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    float length = clip ? clip->GetLength() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    if (HasVoice() && system->GetVoiceState(voice) != AudioSystem::VoiceState::Stopped) {
        system->SeekVoice(voice, seconds);
        return;
    }
    startTime = seconds;
}

}  // namespace Engine
