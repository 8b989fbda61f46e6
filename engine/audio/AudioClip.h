#pragma once
// Sound data shared by every source that plays it, and the WAV loader that makes it. A decoded
// clip keeps its samples as the file stores them: 8-bit unsigned or 16-bit signed
// little-endian, channels interleaved. A streamed clip (music) keeps only its format, length
// and loop point; its file is decoded as it plays. A clip never changes once made.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // channels 1 or 2, bitsPerSample 8 or 16, frequency > 0; anything else throws
    // std::invalid_argument. Trailing bytes that make no whole frame are dropped.
    AudioClip(std::string name, int channels, int bitsPerSample, int frequency, std::vector<uint8_t> data);
    // Streamed from `file` as 16-bit samples; `samples` frames long, a loop goes back to frame
    // `loopStart` (0 when it is not below `samples`).
    AudioClip(std::string name, int channels, int frequency, size_t samples, size_t loopStart,
              std::filesystem::path file);

    const std::string& GetName() const { return name; }
    int GetChannels() const { return channels; }
    int GetBitsPerSample() const { return bitsPerSample; }
    int GetFrequency() const { return frequency; }
    // Sample frames (one sample per channel each).
    size_t GetSamples() const { return samples; }
    // Seconds.
    float GetLength() const { return float(double(GetSamples()) / frequency); }
    // Empty for a streamed clip.
    const std::vector<uint8_t>& GetData() const { return data; }
    bool IsStreamed() const { return !file.empty(); }
    const std::filesystem::path& GetFile() const { return file; }
    // The sample frame a loop goes back to: after the intro of a streamed track, else 0.
    size_t GetLoopStart() const { return loopStart; }
    size_t FrameBytes() const { return size_t(channels) * size_t(bitsPerSample / 8); }

private:
    std::string name;
    int channels;
    int bitsPerSample;
    int frequency;
    std::vector<uint8_t> data;
    size_t samples = 0;
    size_t loopStart = 0;
    std::filesystem::path file;
};

// PCM WAV (8 or 16 bits, mono or stereo). A malformed or unsupported file gives null and, when
// `error` is given, a message naming `name` and what is wrong with it.
std::shared_ptr<const AudioClip> LoadWav(std::span<const uint8_t> bytes, std::string_view name,
                                         std::string* error = nullptr);
// Files above kMaxWavBytes are refused by name before they are read.
inline constexpr std::uintmax_t kMaxWavBytes = 32u << 20;
std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Engine
