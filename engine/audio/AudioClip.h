#pragma once
// Decoded PCM sound data shared by every source that plays it, and the WAV loader that makes it.
// Samples are kept as the file stores them: 8-bit unsigned or 16-bit signed little-endian,
// channels interleaved. A clip never changes once made.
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

    const std::string& GetName() const { return name; }
    int GetChannels() const { return channels; }
    int GetBitsPerSample() const { return bitsPerSample; }
    int GetFrequency() const { return frequency; }
    // Sample frames (one sample per channel each).
    size_t GetSamples() const { return data.size() / FrameBytes(); }
    // Seconds.
    float GetLength() const { return float(double(GetSamples()) / frequency); }
    const std::vector<uint8_t>& GetData() const { return data; }
    size_t FrameBytes() const { return size_t(channels) * size_t(bitsPerSample / 8); }

private:
    std::string name;
    int channels;
    int bitsPerSample;
    int frequency;
    std::vector<uint8_t> data;
};

// PCM WAV (8 or 16 bits, mono or stereo). A malformed or unsupported file gives null and, when
// `error` is given, a message naming `name` and what is wrong with it.
std::shared_ptr<const AudioClip> LoadWav(std::span<const uint8_t> bytes, std::string_view name,
                                         std::string* error = nullptr);
// Files above kMaxWavBytes are refused by name before they are read.
inline constexpr std::uintmax_t kMaxWavBytes = 32u << 20;
std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Engine
