#include "engine/audio/OpenALAudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <bit>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Clips keep 16-bit samples as WAV stores them, little-endian; AL wants native order.
static_assert(std::endian::native == std::endian::little, "16-bit clips are uploaded as stored");

struct OpenALAudioSystem::Impl {
    struct Voice {
        ALuint source = 0;
        bool used = false;
        const AudioClip* clip = nullptr;
        bool loop = false;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;
    std::vector<int> freeVoices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    bool exhausted = false;  // the device gives no more sources

    // Several systems may live at once (tests); each call speaks to its own context.
    void Current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint Source(int voice) const {
        Current();
        return voices[size_t(voice)].source;
    }

    static void Reset(ALuint s) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alSourcef(s, AL_GAIN, 1.0f);
        alSourcef(s, AL_PITCH, 1.0f);
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
    }

    static ALenum FormatOf(const AudioClip& clip) {
        if (clip.GetChannels() == 1) return clip.GetBitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
        return clip.GetBitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    }

    // The buffer holding `clip`, uploaded on first use; 0 when the upload failed.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.buffer;
        Sweep();
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        const auto& data = clip->GetData();
        alBufferData(b, FormatOf(*clip), data.data(), ALsizei(data.size()), ALsizei(clip->GetFrequency()));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, b};
        return b;
    }

    // Buffers of clips nobody holds any more; no voice plays them (sources hold their clips).
    void Sweep() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Engine space has z forward; OpenAL's has z backward.
    static void ToAl(Vector3 v, ALfloat* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = -v.z;
    }
};

namespace {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA's library writes about ten lines on stderr while OpenAL probes it,
// and OpenAL adds its own; the game says the one line that matters. ALSA's handler is set
// through the library OpenAL loads, and put back once the device is open (or not).
struct QuietProbe {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    int (*setHandler)(AlsaErrorHandler) = nullptr;

    QuietProbe() {
        setenv("ALSOFT_LOGLEVEL", "0", 0);  // the player's own setting stands
        if (alsa) setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(IgnoreAlsa);
    }
    ~QuietProbe() {
        if (setHandler) setHandler(nullptr);
        if (alsa) dlclose(alsa);
    }
    QuietProbe(const QuietProbe&) = delete;
    QuietProbe& operator=(const QuietProbe&) = delete;
};
}  // namespace

std::unique_ptr<OpenALAudioSystem> OpenALAudioSystem::Open(std::string* error) {
    auto impl = std::make_unique<Impl>();
    {
        QuietProbe quiet;
        impl->device = alcOpenDevice(nullptr);
    }
    if (!impl->device) {
        if (error) *error = "no sound device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        if (error) *error = "the sound device gave no context";
        alcCloseDevice(impl->device);
        return nullptr;
    }
    alcMakeContextCurrent(impl->context);
    impl->voices.reserve(256);
    impl->freeVoices.reserve(256);
    return std::unique_ptr<OpenALAudioSystem>(new OpenALAudioSystem(std::move(impl)));
}

OpenALAudioSystem::OpenALAudioSystem(std::unique_ptr<Impl> state) : impl(std::move(state)) {}

OpenALAudioSystem::~OpenALAudioSystem() {
    Detach();
    impl->Current();
    for (auto& v : impl->voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : impl->buffers) alDeleteBuffers(1, &b.buffer);
    if (alcGetCurrentContext() == impl->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
}

std::string OpenALAudioSystem::DeviceName() const {
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

int OpenALAudioSystem::AcquireVoice() {
    impl->Current();
    int id;
    if (!impl->freeVoices.empty()) {
        id = impl->freeVoices.back();
        impl->freeVoices.pop_back();
    } else {
        if (impl->exhausted) return -1;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            impl->exhausted = true;
            return -1;
        }
        id = int(impl->voices.size());
        impl->voices.push_back(Impl::Voice{.source = s});
    }
    Impl::Voice& v = impl->voices[size_t(id)];
    v.used = true;
    v.clip = nullptr;
    v.loop = false;
    Impl::Reset(v.source);
    return id;
}

void OpenALAudioSystem::ReleaseVoice(int voice) {
    Impl::Voice& v = impl->voices[size_t(voice)];
    Impl::Reset(impl->Source(voice));
    v.used = false;
    v.clip = nullptr;
    impl->freeVoices.push_back(voice);
}

void OpenALAudioSystem::SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    ALuint s = impl->Source(voice);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    impl->voices[size_t(voice)].clip = clip.get();
    if (clip) alSourcei(s, AL_BUFFER, ALint(impl->BufferFor(clip)));
}

void OpenALAudioSystem::SetVoiceGain(int voice, float gain) {
    alSourcef(impl->Source(voice), AL_GAIN, gain);
}

void OpenALAudioSystem::SetVoicePitch(int voice, float pitch) {
    alSourcef(impl->Source(voice), AL_PITCH, pitch);
}

void OpenALAudioSystem::SetVoiceLoop(int voice, bool loop) {
    impl->voices[size_t(voice)].loop = loop;
    alSourcei(impl->Source(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioSystem::SetVoicePlacement(int voice, bool spatial, Vector3 position) {
    ALuint s = impl->Source(voice);
    ALfloat p[3] = {0, 0, 0};
    if (spatial) Impl::ToAl(position, p);
    alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(s, AL_POSITION, p);
}

void OpenALAudioSystem::PlayVoice(int voice, float offset) {
    const Impl::Voice& v = impl->voices[size_t(voice)];
    ALuint s = impl->Source(voice);
    alSourceRewind(s);
    float length = v.clip ? v.clip->GetLength() : 0.0f;
    if (offset >= length) {
        if (!v.loop || length <= 0) return;  // nothing left to hear
        offset = 0;
    }
    if (offset > 0) alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
}

void OpenALAudioSystem::PauseVoice(int voice) {
    alSourcePause(impl->Source(voice));
}

void OpenALAudioSystem::ResumeVoice(int voice) {
    ALuint s = impl->Source(voice);
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(s);
}

void OpenALAudioSystem::StopVoice(int voice) {
    alSourceStop(impl->Source(voice));
}

AudioSystem::VoiceState OpenALAudioSystem::GetVoiceState(int voice) const {
    ALint state = 0;
    alGetSourcei(impl->Source(voice), AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float OpenALAudioSystem::GetVoiceOffset(int voice) const {
    ALuint s = impl->Source(voice);
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0;
    ALfloat offset = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &offset);
    return offset;
}

void OpenALAudioSystem::SeekVoice(int voice, float offset) {
    const Impl::Voice& v = impl->voices[size_t(voice)];
    ALuint s = impl->Source(voice);
    float length = v.clip ? v.clip->GetLength() : 0.0f;
    if (offset >= length) {
        if (v.loop) {
            offset = 0;
        } else {
            alSourceStop(s);
            return;
        }
    }
    alSourcef(s, AL_SEC_OFFSET, offset);
}

void OpenALAudioSystem::PlaceListener(Vector3 position, Vector3 forward, Vector3 up) {
    impl->Current();
    ALfloat p[3];
    ALfloat orientation[6];
    Impl::ToAl(position, p);
    Impl::ToAl(forward, orientation);
    Impl::ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace Engine
