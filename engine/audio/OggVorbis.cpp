/*
 * Reads Ogg Vorbis files through libvorbisfile and makes clips of them. Open checks the file and
 * keeps its format, length and loop point in Impl; Read and Seek then move the one decoder
 * position they share, so two playbacks need two readers. LoadOgg opens a reader just for those
 * facts and lets it go, while DecodeOgg reads on to the end. Failures come back as null, -1 or
 * false, with a message that starts with the file's name.
 */
#include "engine/audio/OggVorbis.h"

#include <vorbis/vorbisfile.h>

#include <charconv>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct OggReader::Impl {
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    int frequency = 0;
    size_t samples = 0;
    size_t loopStart = 0;
    std::string name;

    // ov_clear also closes the FILE, which the decoder owns once opening has succeeded. Until then
    // `open` is false and Open closes the file itself.
    ~Impl() {
        if (open) ov_clear(&file);
    }
};

namespace {

const char* Reason(int code) {
    switch (code) {
        case OV_EREAD:
            return "it cannot be read";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "its Vorbis headers are damaged";
        case OV_EFAULT:
            return "the decoder failed";
        case OV_EBADLINK:
            return "its data is damaged";
        case OV_ENOSEEK:
            return "it cannot be sought in";
        case OV_EINVAL:
            return "its data is damaged";
        default:
            return "its data is damaged";
    }
}

// Returns false so that a bool function can fail in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, const std::string& name, const std::string& what) {
    if (error) *error = name + ": " + what;
    return false;
}

size_t LoopStartOf(OggVorbis_File& file, size_t samples) {
    vorbis_comment* comment = ov_comment(&file, 0);
    const char* value = comment ? vorbis_comment_query(comment, "LOOPSTART", 0) : nullptr;
    if (!value) return 0;
    size_t frame = 0;
    const char* end = value + std::strlen(value);
    // The whole comment must be a number: in a track of 100000 frames "44100" gives 44100, while
    // "44100x", "-5" and "100000" all give 0.
    auto [at, ec] = std::from_chars(value, end, frame);
    // A loop point that is no frame of the track loops from the start.
    return ec == std::errc() && at == end && frame < samples ? frame : 0;
}

}  // namespace

OggReader::OggReader(std::unique_ptr<Impl> state) : impl(std::move(state)) {}
OggReader::~OggReader() = default;

std::unique_ptr<OggReader> OggReader::Open(const std::filesystem::path& path, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->name = path.string();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Fail(error, impl->name, "cannot be opened");
        return nullptr;
    }
    if (int code = ov_open_callbacks(f, &impl->file, nullptr, 0, OV_CALLBACKS_DEFAULT); code != 0) {
        std::fclose(f);  // not taken over on failure
        Fail(error, impl->name, Reason(code));
        return nullptr;
    }
    // Set before the checks below, so that their early returns close the file by destroying impl.
    impl->open = true;
    // A chained file may change channels or rate from one stream to the next, while a clip has one
    // format; length and seeking need a seekable file.
    if (!ov_seekable(&impl->file) || ov_streams(&impl->file) != 1) {
        Fail(error, impl->name, "not a single seekable Vorbis stream");
        return nullptr;
    }
    const vorbis_info* info = ov_info(&impl->file, 0);
    const ogg_int64_t total = ov_pcm_total(&impl->file, 0);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        Fail(error, impl->name, "only mono or stereo music is played");
        return nullptr;
    }
    // ov_pcm_total reports an error as a negative number, which ends here too.
    if (info->rate <= 0 || total <= 0) {
        Fail(error, impl->name, "no samples");
        return nullptr;
    }
    impl->channels = info->channels;
    impl->frequency = int(info->rate);
    impl->samples = size_t(total);
    impl->loopStart = LoopStartOf(impl->file, impl->samples);
    return std::unique_ptr<OggReader>(new OggReader(std::move(impl)));
}

int OggReader::Channels() const {
    return impl->channels;
}
int OggReader::Frequency() const {
    return impl->frequency;
}
size_t OggReader::Samples() const {
    return impl->samples;
}
size_t OggReader::LoopStart() const {
    return impl->loopStart;
}

// The decoder's negative error codes read as frame 0.
size_t OggReader::Position() const {
    ogg_int64_t at = ov_pcm_tell(&impl->file);
    return at < 0 ? 0 : size_t(at);
}

// ov_read often gives fewer bytes than asked for, so the loop gathers until the request is full,
// the data ends or an error comes. A short count is therefore no failure.
long OggReader::Read(int16_t* out, size_t frames, std::string* error) {
    const size_t frameBytes = size_t(impl->channels) * 2;
    char* bytes = reinterpret_cast<char*>(out);
    size_t want = frames * frameBytes;
    size_t got = 0;
    // A run of gaps with nothing between them is a file that gives nothing more.
    for (int gaps = 0; got < want && gaps < 16;) {
        int link = 0;
        // Asks for little-endian, 2-byte, signed samples, at most 65536 bytes a call, which keeps
        // the size within int. The link number goes unused because Open admits a single stream.
        long n =
            ov_read(&impl->file, bytes + got, int(std::min<size_t>(want - got, 1u << 16)), 0, 2, 1, &link);
        if (n == OV_HOLE) {
            ++gaps;
            continue;
        }
        if (n < 0) {
            if (got > 0) break;  // what was read plays; the error comes with the next read
            Fail(error, impl->name, Reason(int(n)));
            return -1;
        }
        if (n == 0) break;
        got += size_t(n);
        gaps = 0;
    }
    return long(got / frameBytes);
}

bool OggReader::Seek(size_t frame, std::string* error) {
    if (int code = ov_pcm_seek(&impl->file, ogg_int64_t(frame)); code != 0)
        return Fail(error, impl->name, Reason(code));
    return true;
}

std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string* error) {
    auto reader = OggReader::Open(file, error);
    if (!reader) return nullptr;
    // The reader closes its file on return; the clip carries the path, from which a backend opens
    // its own decoder.
    return std::make_shared<const AudioClip>(file.string(), reader->Channels(), reader->Frequency(),
                                             reader->Samples(), reader->LoopStart(), file);
}

std::shared_ptr<const AudioClip> DecodeOgg(const std::filesystem::path& file, std::string* error) {
    auto reader = OggReader::Open(file, error);
    if (!reader) return nullptr;
    const size_t frameBytes = size_t(reader->Channels()) * 2;
    // Dividing the limit avoids overflow in the product below. Stereo frames take 4 bytes, so 64
    // MiB allows 16777216 frames, about 380 s at 44.1 kHz.
    if (reader->Samples() > kMaxDecodedOggBytes / frameBytes) {
        Fail(error, file.string(), "too long to decode whole");
        return nullptr;
    }
    std::vector<uint8_t> pcm(reader->Samples() * frameBytes);
    size_t frames = 0;
    while (frames < reader->Samples()) {
        long n = reader->Read(reinterpret_cast<int16_t*>(pcm.data() + frames * frameBytes),
                              reader->Samples() - frames, error);
        if (n < 0) return nullptr;
        if (n == 0) break;
        frames += size_t(n);
    }
    // If the data ended before the announced length, the unfilled tail is cut off instead of
    // playing as silence.
    pcm.resize(frames * frameBytes);
    return std::make_shared<const AudioClip>(file.string(), reader->Channels(), 16, reader->Frequency(),
                                             std::move(pcm));
}

}  // namespace Engine
