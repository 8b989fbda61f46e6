#include "engine/audio/OpenALAudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbis.h"

namespace Engine {

// Clips keep 16-bit samples as WAV stores them, little-endian; AL wants native order.
static_assert(std::endian::native == std::endian::little, "16-bit clips are uploaded as stored");

struct OpenALAudioSystem::Impl {
    struct Voice {
        ALuint source = 0;
        bool used = false;
        const AudioClip* clip = nullptr;
        bool loop = false;
        int stream = -1;  // streamed clip: its ring
    };

    // A streamed clip plays through a small ring of buffers refilled from its file as they are
    // played; the source itself never loops, the ring does, from the clip's loop point.
    static constexpr int kRing = 4;
    static constexpr size_t kRingFrames = 8192;  // 0.19 s at 44.1 kHz; the ring holds 0.74 s
    struct Stream {
        bool used = false;
        int voice = -1;
        int reader = -1;  // in readers; -1 when the file could not be opened
        std::array<ALuint, kRing> buffers{};
        // Queued buffers in play order, with the frame each starts at, counted on across loops.
        std::array<ALuint, kRing> queueName{};
        std::array<size_t, kRing> queueStart{};
        int head = 0;
        int queued = 0;
        size_t next = 0;  // the frame the next buffer starts at, counted on across loops
        std::vector<int16_t> pcm;
        VoiceState state = VoiceState::Stopped;
        bool ended = false;  // nothing more to queue: the end of a clip that does not loop
        // A seek is decoded when the music next plays, so a seek just before a track change
        // decodes nothing.
        bool pending = false;
        size_t pendingFrame = 0;
    };
    // Open decoders, kept when their clip stops playing, so going back to a track opens and
    // allocates nothing. Each costs about 170 kB (the stream's codebooks), so only the two
    // tracks played last keep theirs: the menu's and the level's, between which the game
    // changes at every run; a change to a third track opens its file again.
    static constexpr int kOpenDecoders = 2;
    struct Reader {
        std::weak_ptr<const AudioClip> clip;
        std::unique_ptr<OggReader> reader;
        bool busy = false;
        unsigned lastUse = 0;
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
    std::vector<Stream> streams;
    std::vector<Reader> readers;
    unsigned readerUses = 0;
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

    // `why` names the file (the reader's messages do).
    static void Complain(const std::string& why) {
        std::fprintf(stderr, "velmora: music is silent: %s\n", why.c_str());
    }

    // A decoder of `clip` that no other voice reads from, opened when there is none; -1 (and
    // said on stderr) when the file cannot be read.
    int AcquireReader(const std::shared_ptr<const AudioClip>& clip) {
        // A free slot: one without a decoder, one whose clip is gone, else the one played
        // longest ago while the decoders kept are at their number.
        int spare = -1, open = 0, oldest = -1;
        for (size_t i = 0; i < readers.size(); ++i) {
            Reader& r = readers[i];
            if (r.reader) ++open;
            if (r.busy) continue;
            std::shared_ptr<const AudioClip> held = r.clip.lock();
            if (held == clip && r.reader) {
                r.busy = true;
                r.lastUse = ++readerUses;
                return int(i);
            }
            if (!held || !r.reader) {
                if (spare < 0) spare = int(i);
            } else if (oldest < 0 || r.lastUse < readers[size_t(oldest)].lastUse) {
                oldest = int(i);
            }
        }
        if (spare >= 0 && readers[size_t(spare)].reader) --open;
        if (spare >= 0) readers[size_t(spare)] = Reader{};
        if (open >= kOpenDecoders && oldest >= 0) {
            readers[size_t(oldest)] = Reader{};  // closes its file
            if (spare < 0) spare = oldest;
        }
        std::string error;
        auto reader = OggReader::Open(clip->GetFile(), &error);
        if (reader &&
            (reader->Channels() != clip->GetChannels() || reader->Frequency() != clip->GetFrequency() ||
             reader->Samples() != clip->GetSamples())) {
            reader.reset();
            error = clip->GetFile().string() + ": changed since it was loaded";
        }
        if (!reader) {
            Complain(error);
            return -1;
        }
        if (spare < 0) {
            spare = int(readers.size());
            readers.emplace_back();
        }
        readers[size_t(spare)] = Reader{clip, std::move(reader), true, ++readerUses};
        return spare;
    }

    int AcquireStream(int voice) {
        int id = -1;
        for (size_t i = 0; i < streams.size() && id < 0; ++i)
            if (!streams[i].used) id = int(i);
        if (id < 0) {
            Stream fresh;
            alGetError();
            alGenBuffers(kRing, fresh.buffers.data());
            if (alGetError() != AL_NO_ERROR) return -1;
            fresh.pcm.resize(kRingFrames * 2);
            id = int(streams.size());
            streams.push_back(std::move(fresh));
        }
        Stream& st = streams[size_t(id)];
        st.used = true;
        st.voice = voice;
        st.reader = -1;
        st.state = VoiceState::Stopped;
        Empty(st);
        return id;
    }

    void ReleaseStream(Voice& v) {
        if (v.stream < 0) return;
        Stream& st = streams[size_t(v.stream)];
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        Empty(st);
        if (st.reader >= 0) readers[size_t(st.reader)].busy = false;
        st.used = false;
        st.reader = -1;
        st.state = VoiceState::Stopped;
        v.stream = -1;
    }

    static void Empty(Stream& st) {
        st.head = 0;
        st.queued = 0;
        st.ended = false;
        st.pending = false;
    }

    // Stops the source and takes every buffer back; the source starts afresh (AL_INITIAL), so
    // what is queued next counts as not yet played.
    void Unqueue(const Voice& v, Stream& st) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alSourceRewind(v.source);
        Empty(st);
    }

    // Decodes a pending seek; false when nothing could be queued.
    bool Settle(Stream& st) {
        if (st.pending) Prime(st, st.pendingFrame);
        return st.queued > 0;
    }

    // The clip's frame of a frame counted on across loops.
    static size_t Wrap(const AudioClip& clip, size_t frame) {
        size_t total = clip.GetSamples();
        if (frame < total) return frame;
        size_t body = total - clip.GetLoopStart();
        return body == 0 ? 0 : clip.GetLoopStart() + (frame - total) % body;
    }

    // Decodes the next stretch into `buffer` and queues it, going back to the loop point at the
    // end of a looping clip. False when nothing more comes (the end, or a damaged file).
    bool Fill(Stream& st, ALuint buffer) {
        const Voice& v = voices[size_t(st.voice)];
        if (st.ended || st.reader < 0 || !v.clip) return false;
        OggReader& reader = *readers[size_t(st.reader)].reader;
        const AudioClip& clip = *v.clip;
        const size_t channels = size_t(clip.GetChannels());
        size_t got = 0;
        int emptyEnds = 0;  // a loop with nothing in it ends too
        while (got < kRingFrames) {
            std::string error;
            long n = reader.Read(st.pcm.data() + got * channels, kRingFrames - got, &error);
            if (n > 0) {
                got += size_t(n);
                emptyEnds = 0;
                continue;
            }
            if (n < 0) {
                Complain(error);
                st.ended = true;
                break;
            }
            if (!v.loop || ++emptyEnds > 1 || !reader.Seek(clip.GetLoopStart(), &error)) {
                if (!error.empty()) Complain(error);
                st.ended = true;
                break;
            }
        }
        if (got == 0) return false;
        alBufferData(buffer, clip.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, st.pcm.data(),
                     ALsizei(got * channels * 2), ALsizei(clip.GetFrequency()));
        alSourceQueueBuffers(v.source, 1, &buffer);
        int tail = (st.head + st.queued) % kRing;
        st.queueName[size_t(tail)] = buffer;
        st.queueStart[size_t(tail)] = st.next;
        ++st.queued;
        st.next += got;
        return true;
    }

    // Takes every buffer back and queues the clip from `frame` on; the source is left stopped.
    void Prime(Stream& st, size_t frame) {
        const Voice& v = voices[size_t(st.voice)];
        Unqueue(v, st);
        if (st.reader < 0) return;
        std::string error;
        if (!readers[size_t(st.reader)].reader->Seek(frame, &error)) {
            Complain(error);
            st.ended = true;
            return;
        }
        st.next = frame;
        for (ALuint b : st.buffers)
            if (!Fill(st, b)) break;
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
        if (alsa)
            setHandler =
                reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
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
    impl->streams.reserve(8);
    impl->readers.reserve(16);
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
    for (auto& st : impl->streams) alDeleteBuffers(Impl::kRing, st.buffers.data());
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
    v.stream = -1;
    Impl::Reset(v.source);
    return id;
}

void OpenALAudioSystem::ReleaseVoice(int voice) {
    Impl::Voice& v = impl->voices[size_t(voice)];
    impl->Current();
    impl->ReleaseStream(v);
    Impl::Reset(impl->Source(voice));
    v.used = false;
    v.clip = nullptr;
    impl->freeVoices.push_back(voice);
}

void OpenALAudioSystem::SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    ALuint s = impl->Source(voice);
    Impl::Voice& v = impl->voices[size_t(voice)];
    impl->ReleaseStream(v);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    v.clip = clip.get();
    if (clip && clip->IsStreamed()) {
        alSourcei(s, AL_LOOPING, AL_FALSE);
        v.stream = impl->AcquireStream(voice);
        if (v.stream < 0) {
            Impl::Complain(clip->GetFile().string() + ": no buffers to stream it through");
            return;
        }
        impl->streams[size_t(v.stream)].reader = impl->AcquireReader(clip);
        return;
    }
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    if (clip) alSourcei(s, AL_BUFFER, ALint(impl->BufferFor(clip)));
}

void OpenALAudioSystem::SetVoiceGain(int voice, float gain) {
    alSourcef(impl->Source(voice), AL_GAIN, gain);
}

void OpenALAudioSystem::SetVoicePitch(int voice, float pitch) {
    alSourcef(impl->Source(voice), AL_PITCH, pitch);
}

void OpenALAudioSystem::SetVoiceLoop(int voice, bool loop) {
    Impl::Voice& v = impl->voices[size_t(voice)];
    v.loop = loop;
    // A streamed voice loops through its ring, never the source.
    alSourcei(impl->Source(voice), AL_LOOPING, loop && v.stream < 0 ? AL_TRUE : AL_FALSE);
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
    if (v.stream >= 0) {
        Impl::Stream& st = impl->streams[size_t(v.stream)];
        if (offset >= v.clip->GetLength()) {
            if (!v.loop) {  // nothing left to hear
                impl->Unqueue(v, st);
                st.state = VoiceState::Stopped;
                return;
            }
            offset = 0;
        }
        size_t frame = offset > 0 ? size_t(double(offset) * v.clip->GetFrequency()) : 0;
        impl->Prime(st, std::min(frame, v.clip->GetSamples() - 1));
        st.state = st.queued > 0 ? VoiceState::Playing : VoiceState::Stopped;
        if (st.queued > 0) alSourcePlay(s);
        return;
    }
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
    ALuint s = impl->Source(voice);
    if (int id = impl->voices[size_t(voice)].stream; id >= 0) {
        Impl::Stream& st = impl->streams[size_t(id)];
        if (st.state == VoiceState::Playing) st.state = VoiceState::Paused;
    }
    alSourcePause(s);
}

void OpenALAudioSystem::ResumeVoice(int voice) {
    ALuint s = impl->Source(voice);
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (int id = impl->voices[size_t(voice)].stream; id >= 0) {
        Impl::Stream& st = impl->streams[size_t(id)];
        if (st.state != VoiceState::Paused) return;
        if (!impl->Settle(st)) {
            st.state = VoiceState::Stopped;
            return;
        }
        st.state = VoiceState::Playing;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // A ring that ran dry is refilled and restarted by the next feed.
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(s);
        return;
    }
    if (state == AL_PAUSED) alSourcePlay(s);
}

void OpenALAudioSystem::StopVoice(int voice) {
    ALuint s = impl->Source(voice);
    const Impl::Voice& v = impl->voices[size_t(voice)];
    if (v.stream >= 0) {
        Impl::Stream& st = impl->streams[size_t(v.stream)];
        impl->Unqueue(v, st);
        st.state = VoiceState::Stopped;
        return;
    }
    alSourceStop(s);
}

AudioSystem::VoiceState OpenALAudioSystem::GetVoiceState(int voice) const {
    ALint state = 0;
    alGetSourcei(impl->Source(voice), AL_SOURCE_STATE, &state);
    if (int id = impl->voices[size_t(voice)].stream; id >= 0) {
        const Impl::Stream& st = impl->streams[size_t(id)];
        // Played out: nothing more to queue and the source has run through what was.
        if (st.state == VoiceState::Playing && !st.pending &&
            (st.queued == 0 || (st.ended && state == AL_STOPPED)))
            return VoiceState::Stopped;
        return st.state;
    }
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float OpenALAudioSystem::GetVoiceOffset(int voice) const {
    ALuint s = impl->Source(voice);
    const Impl::Voice& v = impl->voices[size_t(voice)];
    if (v.stream >= 0) {
        if (GetVoiceState(voice) == VoiceState::Stopped) return 0;
        const Impl::Stream& st = impl->streams[size_t(v.stream)];
        ALint offset = 0;
        alGetSourcei(s, AL_SAMPLE_OFFSET, &offset);
        size_t frame = st.pending      ? st.pendingFrame
                       : st.queued > 0 ? st.queueStart[size_t(st.head)] + size_t(offset)
                                       : st.next;
        return float(double(Impl::Wrap(*v.clip, frame)) / v.clip->GetFrequency());
    }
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
    if (v.stream >= 0) {
        Impl::Stream& st = impl->streams[size_t(v.stream)];
        VoiceState was = GetVoiceState(voice);
        if (was == VoiceState::Stopped) return;
        if (offset >= v.clip->GetLength()) {
            if (!v.loop) {
                impl->Unqueue(v, st);
                st.state = VoiceState::Stopped;
                return;
            }
            offset = 0;
        }
        impl->Unqueue(v, st);
        st.state = was;
        st.pending = true;
        st.pendingFrame = size_t(double(std::max(offset, 0.0f)) * v.clip->GetFrequency());
        return;
    }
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

void OpenALAudioSystem::FeedStreams() {
    if (impl->streams.empty()) return;
    impl->Current();
    for (Impl::Stream& st : impl->streams) {
        if (!st.used || st.state != VoiceState::Playing) continue;
        ALuint s = impl->voices[size_t(st.voice)].source;
        if (st.pending) {
            if (impl->Settle(st))
                alSourcePlay(s);
            else
                st.state = VoiceState::Stopped;
            continue;
        }
        ALint processed = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && st.queued > 0; --processed) {
            ALuint b = 0;
            alSourceUnqueueBuffers(s, 1, &b);
            st.head = (st.head + 1) % Impl::kRing;
            --st.queued;
            impl->Fill(st, b);
        }
        if (st.queued == 0) {
            st.state = VoiceState::Stopped;
            continue;
        }
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // A long frame let the ring run dry: carry on where the music was.
        if (state != AL_PLAYING) alSourcePlay(s);
    }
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
