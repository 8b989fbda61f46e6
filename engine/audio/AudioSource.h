#pragma once
// A sound in the scene: a clip played with a volume, a pitch and a loop flag, heard as is or,
// when spatial, from its object's world position. It plays only while it is active and
// enabled in an active object watched by an AudioSystem; deactivating it stops it.
//
// Play always starts again, from the time set while stopped (else 0). Pause freezes a playing
// source, UnPause continues a paused one. A clip change stops the source.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() : Component(kAudioSource) {}
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }
    // 0..1.
    void SetVolume(float value);
    float GetVolume() const { return volume; }
    // Playback speed and pitch together; not below 0.
    void SetPitch(float value);
    float GetPitch() const { return pitch; }
    void SetLoop(bool value);
    bool GetLoop() const { return loop; }
    void SetSpatial(bool value);
    bool IsSpatial() const { return spatial; }
    // Plays each time the source becomes active.
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip. Set while stopped, it is where the next Play starts.
    float GetTime() const;
    void SetTime(float seconds);

    // False while inactive, without an audio system, or when the backend ran out of voices.
    bool HasVoice() const { return voice >= 0; }

private:
    friend class AudioSystem;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;

    AudioSystem* system = nullptr;
    int voice = -1;
    float startTime = 0;  // where the next Play starts
    bool pausedByAll = false;
    unsigned placedVersion = 0;
};

}  // namespace Engine
