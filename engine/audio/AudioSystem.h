#pragma once
// Sound output. An AudioSystem watches a scene: every AudioSource that becomes active gets a
// voice of the backend, loses it when deactivated (which stops it, as engines do) or destroyed.
// The backends (OpenAL Soft, and a null one that keeps the same state without a device) only
// supply voices; what a source does with them is decided once, in AudioSource.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace Engine {

class AudioClip;
class AudioSource;
class Clock;
class Transform;

class AudioSystem : public SceneObserver {
public:
    enum class VoiceState { Stopped, Playing, Paused };

    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // "OpenAL Soft" or "null".
    virtual const char* BackendName() const = 0;

    // Watches `scene` and takes in the sources already active in it. Detach (or destroy the
    // system) before the scene goes.
    void Attach(Scene& scene);
    void Detach();

    // Pauses every playing source; ResumeAll resumes exactly those, unless something else
    // stopped, restarted or resumed them in between.
    void PauseAll();
    void ResumeAll();

    // Spatial sources and the listener follow their transforms, and streamed music is fed.
    // Once per frame.
    void Update();
    // The listener's place and facing come from this transform; none keeps it at the origin.
    void SetListener(const Transform* transform);

    // Active sources with or without a voice, in activation order.
    const std::vector<AudioSource*>& GetSources() const { return sources; }

    void OnComponentActivated(Component& component) override;
    void OnComponentDeactivated(Component& component) override;
    void OnComponentDestroyed(Component& component) override;

protected:
    AudioSystem();

    // Voices: small integers, -1 for none. A new voice is stopped, has no clip, gain 1,
    // pitch 1, no loop and is not spatial.
    virtual int AcquireVoice() = 0;
    virtual void ReleaseVoice(int voice) = 0;
    // Stops the voice first.
    virtual void SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
    virtual void SetVoicePitch(int voice, float pitch) = 0;
    virtual void SetVoiceLoop(int voice, bool loop) = 0;
    // Not spatial: heard as is, wherever it is.
    virtual void SetVoicePlacement(int voice, bool spatial, Vector3 position) = 0;
    // Starts from `offset` seconds whatever the voice was doing.
    virtual void PlayVoice(int voice, float offset) = 0;
    virtual void PauseVoice(int voice) = 0;
    virtual void ResumeVoice(int voice) = 0;
    virtual void StopVoice(int voice) = 0;
    // A voice that reaches the end of a clip it does not loop reads as stopped.
    virtual VoiceState GetVoiceState(int voice) const = 0;
    // Seconds into the clip; 0 when stopped.
    virtual float GetVoiceOffset(int voice) const = 0;
    // Only for playing or paused voices.
    virtual void SeekVoice(int voice, float offset) = 0;
    virtual void PlaceListener(Vector3 position, Vector3 forward, Vector3 up) = 0;
    // Tops up the buffers of streamed voices; backends that need no feeding do nothing.
    virtual void FeedStreams() {}

    static int VoiceOf(const AudioSource& source);
    // Says once, on stderr, that sources beyond the backend's limit play silent.
    void ReportNoVoice();

private:
    friend class AudioSource;

    void Bind(AudioSource& source);
    void Unbind(AudioSource& source);
    void PushAll(AudioSource& source);
    void PushPlacement(AudioSource& source);
    void AttachTree(Transform& transform);

    Scene* scene = nullptr;
    std::vector<AudioSource*> sources;
    const Transform* listener = nullptr;
    unsigned listenerVersion = 0;
    bool reportedNoVoice = false;
};

struct AudioOptions {
    // Headless runs never open a device.
    bool headless = false;
    // Game time for the null backend's playback offsets; none keeps them still.
    const Clock* clock = nullptr;
    // Where "no sound device" is said; null keeps quiet.
    std::FILE* log = stderr;
};

// OpenAL Soft unless headless; when no device opens, says so once on the log and returns the
// null backend, so the game runs silent.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options);
inline std::unique_ptr<AudioSystem> CreateAudioSystem(bool headless, const Clock* clock = nullptr) {
    return CreateAudioSystem(AudioOptions{.headless = headless, .clock = clock});
}

}  // namespace Engine
