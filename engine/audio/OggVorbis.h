#pragma once
// Ogg Vorbis music: a reader that decodes a file bit by bit as it plays, and the loaders that
// make clips of a file — streamed (only the format, length and loop point are read now) or,
// for comparisons and checks, decoded whole. A file's loop point is the sample frame in its
// "LOOPSTART" comment; without one a loop goes back to the start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

class OggReader {
public:
    // Null when the file cannot be opened or is no single-stream Ogg Vorbis file of one or
    // two channels with a known length; the reason, naming the file, in `error`.
    static std::unique_ptr<OggReader> Open(const std::filesystem::path& file, std::string* error = nullptr);
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    int Channels() const;
    int Frequency() const;
    // Sample frames.
    size_t Samples() const;
    size_t LoopStart() const;

    // Up to `frames` frames of interleaved 16-bit samples from the read position. 0 at the
    // end; -1 when the file is damaged past reading, with the reason in `error`. A gap in the
    // data is skipped. Once warmed up (a first read after opening), allocates nothing.
    long Read(int16_t* out, size_t frames, std::string* error = nullptr);
    // Sample-exact; false with the reason in `error` when the file does not allow it.
    bool Seek(size_t frame, std::string* error = nullptr);
    size_t Position() const;

    struct Impl;

private:
    explicit OggReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// A streamed clip of the file; null with the reason in `error` when OggReader::Open fails.
std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string* error = nullptr);
// The whole track decoded into memory, as a WAV would be; refused above kMaxDecodedOggBytes.
inline constexpr size_t kMaxDecodedOggBytes = 64u << 20;
std::shared_ptr<const AudioClip> DecodeOgg(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Engine
