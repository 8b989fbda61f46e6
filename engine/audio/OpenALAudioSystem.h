#pragma once
// Voices over OpenAL Soft: one AL source per voice, pooled and reused, and one AL buffer per
// decoded clip, uploaded the first time the clip is played on a voice. A streamed clip plays
// through a small ring of buffers that Update refills from its file.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"

namespace Engine {

class OpenALAudioSystem final : public AudioSystem {
public:
    // Opens the default device; null when no device or context can be made, with the reason
    // in `error`.
    static std::unique_ptr<OpenALAudioSystem> Open(std::string* error = nullptr);
    ~OpenALAudioSystem() override;

    const char* BackendName() const override { return "OpenAL Soft"; }
    std::string DeviceName() const;

    struct Impl;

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
    void FeedStreams() override;

private:
    explicit OpenALAudioSystem(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
