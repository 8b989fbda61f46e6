#include "engine/audio/NullAudioSystem.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/time/Clock.h"

namespace Engine {

NullAudioSystem::NullAudioSystem(const Clock* gameClock, int limit) : clock(gameClock), maxVoices(limit) {
    voices.reserve(size_t(maxVoices));
    freeVoices.reserve(size_t(maxVoices));
}

NullAudioSystem::~NullAudioSystem() {
    Detach();
}

double NullAudioSystem::Now() const {
    return clock ? clock->GameTime() : 0.0;
}

void NullAudioSystem::Settle(Voice& v) const {
    double now = Now();
    if (v.state == VoiceState::Playing) {
        v.offset += (now - v.since) * v.view.pitch;
        double length = v.clip ? v.clip->GetLength() : 0.0;
        if (v.offset >= length) {
            // A loop goes back to the clip's loop point (after a streamed track's intro).
            double loopStart = v.clip ? double(v.clip->GetLoopStart()) / v.clip->GetFrequency() : 0.0;
            if (v.view.loop && length > loopStart) {
                v.offset = loopStart + std::fmod(v.offset - loopStart, length - loopStart);
            } else {
                v.state = VoiceState::Stopped;
                v.offset = 0;
            }
        }
    }
    v.since = now;
}

int NullAudioSystem::AcquireVoice() {
    int id;
    if (!freeVoices.empty()) {
        id = freeVoices.back();
        freeVoices.pop_back();
    } else if (int(voices.size()) < maxVoices) {
        id = int(voices.size());
        voices.emplace_back();
    } else {
        return -1;
    }
    Voice& v = At(id);
    v = Voice{};
    v.used = true;
    v.since = Now();
    return id;
}

void NullAudioSystem::ReleaseVoice(int voice) {
    At(voice) = Voice{};
    freeVoices.push_back(voice);
}

void NullAudioSystem::SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    StopVoice(voice);
    At(voice).clip = clip;
}

void NullAudioSystem::SetVoiceGain(int voice, float gain) {
    At(voice).view.gain = gain;
}

void NullAudioSystem::SetVoicePitch(int voice, float pitch) {
    Voice& v = At(voice);
    Settle(v);
    v.view.pitch = pitch;
}

void NullAudioSystem::SetVoiceLoop(int voice, bool loop) {
    Voice& v = At(voice);
    Settle(v);
    v.view.loop = loop;
}

void NullAudioSystem::SetVoicePlacement(int voice, bool spatial, Vector3 position) {
    At(voice).view.spatial = spatial;
    At(voice).view.position = position;
}

void NullAudioSystem::PlayVoice(int voice, float offset) {
    Voice& v = At(voice);
    v.state = VoiceState::Playing;
    v.offset = offset;
    v.since = Now();
    Settle(v);  // an empty clip, or an offset at its end, is over at once
}

void NullAudioSystem::PauseVoice(int voice) {
    Voice& v = At(voice);
    Settle(v);
    if (v.state == VoiceState::Playing) v.state = VoiceState::Paused;
}

void NullAudioSystem::ResumeVoice(int voice) {
    Voice& v = At(voice);
    Settle(v);
    if (v.state == VoiceState::Paused) v.state = VoiceState::Playing;
}

void NullAudioSystem::StopVoice(int voice) {
    Voice& v = At(voice);
    v.state = VoiceState::Stopped;
    v.offset = 0;
    v.since = Now();
}

AudioSystem::VoiceState NullAudioSystem::GetVoiceState(int voice) const {
    Voice& v = At(voice);
    Settle(v);
    return v.state;
}

float NullAudioSystem::GetVoiceOffset(int voice) const {
    Voice& v = At(voice);
    Settle(v);
    return float(v.offset);
}

void NullAudioSystem::SeekVoice(int voice, float offset) {
    Voice& v = At(voice);
    Settle(v);
    if (v.state == VoiceState::Stopped) return;
    v.offset = offset;
    Settle(v);
}

void NullAudioSystem::PlaceListener(Vector3 position, Vector3, Vector3) {
    listenerPosition = position;
}

NullAudioSystem::VoiceView NullAudioSystem::InspectVoice(const AudioSource& source) const {
    int voice = VoiceOf(source);
    if (voice < 0 || voice >= int(voices.size())) return {};
    return At(voice).view;
}

}  // namespace Engine
