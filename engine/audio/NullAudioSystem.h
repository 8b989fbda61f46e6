#pragma once
// Voices without a device: playing, paused and stopped exactly as a real backend would, with
// playback offsets that advance with game time (times the pitch), loop (from the clip's loop
// point) and end. Serves headless runs, tests and machines without sound.
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace Engine {

class NullAudioSystem final : public AudioSystem {
public:
    // The same limit OpenAL Soft has by default.
    static constexpr int kMaxVoices = 256;

    // Without a clock, offsets stay where playback started.
    explicit NullAudioSystem(const Clock* clock = nullptr, int maxVoices = kMaxVoices);
    ~NullAudioSystem() override;

    const char* BackendName() const override { return "null"; }

    // What a voice was last told, for tests.
    struct VoiceView {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;
        Vector3 position;
    };
    VoiceView InspectVoice(const AudioSource& source) const;
    Vector3 ListenerPosition() const { return listenerPosition; }

protected:
    int AcquireVoice() override;
    void ReleaseVoice(int voice) override;
    void SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVoiceGain(int voice, float gain) override;
    void SetVoicePitch(int voice, float pitch) override;
    void SetVoiceLoop(int voice, bool loop) override;
    void SetVoicePlacement(int voice, bool spatial, Vector3 position) override;
    void PlayVoice(int voice, float offset) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void StopVoice(int voice) override;
    VoiceState GetVoiceState(int voice) const override;
    float GetVoiceOffset(int voice) const override;
    void SeekVoice(int voice, float offset) override;
    void PlaceListener(Vector3 position, Vector3 forward, Vector3 up) override;

private:
    struct Voice {
        bool used = false;
        std::shared_ptr<const AudioClip> clip;
        VoiceView view;
        VoiceState state = VoiceState::Stopped;
        double offset = 0;  // at `since`
        double since = 0;   // game time of the last state change
    };
    double Now() const;
    // Brings offset and state up to now.
    void Settle(Voice& v) const;
    Voice& At(int voice) const { return voices[size_t(voice)]; }

    const Clock* clock;
    int maxVoices;
    mutable std::vector<Voice> voices;
    std::vector<int> freeVoices;
    Vector3 listenerPosition;
};

}  // namespace Engine
