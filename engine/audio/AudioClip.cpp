#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace Engine {

AudioClip::AudioClip(std::string clipName, int clipChannels, int bits, int clipFrequency,
                     std::vector<uint8_t> pcm)
    : name(std::move(clipName)),
      channels(clipChannels),
      bitsPerSample(bits),
      frequency(clipFrequency),
      data(std::move(pcm)) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    if (bitsPerSample != 8 && bitsPerSample != 16)
        throw std::invalid_argument("AudioClip: 8 or 16 bits per sample");
    if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be positive");
    data.resize(data.size() - data.size() % FrameBytes());
    samples = data.size() / FrameBytes();
}

AudioClip::AudioClip(std::string clipName, int clipChannels, int clipFrequency, size_t frames, size_t loop,
                     std::filesystem::path source)
    : name(std::move(clipName)),
      channels(clipChannels),
      bitsPerSample(16),
      frequency(clipFrequency),
      samples(frames),
      loopStart(loop < frames ? loop : 0),
      file(std::move(source)) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be positive");
    if (file.empty()) throw std::invalid_argument("AudioClip: a streamed clip needs its file");
}

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxFrequency = 384000;
// The tail shared by every WAVE_FORMAT_EXTENSIBLE sub-format GUID.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

class Parser {
public:
    Parser(std::span<const uint8_t> b, std::string_view n, std::string* e) : bytes(b), name(n), error(e) {}

    std::shared_ptr<const AudioClip> Run() {
        if (bytes.size() < 12 || !Tag(&bytes[0], "RIFF") || !Tag(&bytes[8], "WAVE"))
            return Fail("not a WAV file (no RIFF/WAVE header)");
        // The RIFF size is often wrong in files written by streaming tools; the chunks decide.
        std::optional<Format> format;
        size_t at = 12;
        while (bytes.size() - at >= 8) {
            const uint8_t* header = &bytes[at];
            const uint32_t size = U32(header + 4);
            const size_t body = at + 8;
            if (size > bytes.size() - body) {
                char tag[5] = {char(header[0]), char(header[1]), char(header[2]), char(header[3]), 0};
                for (char& c : tag)
                    if (c && (c < 32 || c > 126)) c = '?';
                return Fail("chunk '" + std::string(tag) + "' at byte " + std::to_string(at) +
                            " runs past the end of the file");
            }
            std::span<const uint8_t> chunk = bytes.subspan(body, size);
            if (Tag(header, "fmt ")) {
                format = ReadFormat(chunk);
                if (!format) return nullptr;
            } else if (Tag(header, "data")) {
                if (!format) return Fail("data chunk comes before the fmt chunk");
                return Make(*format, chunk);
            }
            at = body + size + (size & 1);  // chunks are padded to even sizes
            if (at > bytes.size()) break;
        }
        return Fail(format ? "no data chunk" : "no fmt chunk");
    }

private:
    std::optional<Format> ReadFormat(std::span<const uint8_t> c) {
        if (c.size() < 16) {
            Fail("fmt chunk too short (" + std::to_string(c.size()) + " bytes)");
            return std::nullopt;
        }
        uint16_t encoding = U16(&c[0]);
        Format f{U16(&c[2]), U32(&c[4]), U16(&c[12]), U16(&c[14])};
        if (encoding == kFormatExtensible) {
            if (c.size() < 40 || std::memcmp(&c[26], kGuidTail, sizeof kGuidTail) != 0) {
                Fail("malformed extensible fmt chunk");
                return std::nullopt;
            }
            encoding = U16(&c[24]);
        }
        if (encoding != kFormatPcm) {
            Fail("unsupported encoding " + std::to_string(encoding) + " (only PCM)");
            return std::nullopt;
        }
        if (f.channels != 1 && f.channels != 2) {
            Fail("unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)");
            return std::nullopt;
        }
        if (f.bits != 8 && f.bits != 16) {
            Fail("unsupported sample size " + std::to_string(f.bits) + " bits (8 or 16 only)");
            return std::nullopt;
        }
        if (f.frequency == 0 || f.frequency > kMaxFrequency) {
            Fail("bad sample rate " + std::to_string(f.frequency));
            return std::nullopt;
        }
        if (f.blockAlign != f.channels * (f.bits / 8)) {
            Fail("block alignment " + std::to_string(f.blockAlign) + " does not match the format");
            return std::nullopt;
        }
        return f;
    }

    std::shared_ptr<const AudioClip> Make(const Format& f, std::span<const uint8_t> pcm) {
        return std::make_shared<const AudioClip>(std::string(name), int(f.channels), int(f.bits),
                                                 int(f.frequency),
                                                 std::vector<uint8_t>(pcm.begin(), pcm.end()));
    }

    std::nullptr_t Fail(const std::string& what) {
        if (error) *error = std::string(name) + ": " + what;
        return nullptr;
    }

    std::span<const uint8_t> bytes;
    std::string_view name;
    std::string* error;
};

}  // namespace

std::shared_ptr<const AudioClip> LoadWav(std::span<const uint8_t> bytes, std::string_view name,
                                         std::string* error) {
    return Parser(bytes, name, error).Run();
}

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > kMaxWavBytes) {
            if (error)
                *error = file.string() + ": too large (" + std::to_string(size) + " bytes; at most " +
                         std::to_string(kMaxWavBytes) + " for a sound)";
            return nullptr;
        }
        if (!ec) {
            bytes.resize(size_t(size));
            in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
            if (in.gcount() != std::streamsize(size)) in.setstate(std::ios::badbit);
        }
    }
    if (!in.is_open() || in.bad() || ec) {
        if (error) *error = file.string() + ": cannot be read";
        return nullptr;
    }
    return LoadWav(bytes, file.string(), error);
}

}  // namespace Engine
