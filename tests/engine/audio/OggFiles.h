#pragma once
// Ogg Vorbis files for the tests, made with the content generator's encoder in a folder of
// their own that goes with the fixture.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/contentgen/OggWriter.h"

namespace AudioTest {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-ogg-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sine of `hz` at half scale, the same in every channel. With a whole number of cycles
// between loopStart and the end, it loops without a seam.
inline std::vector<unsigned char> ToneOgg(double seconds, size_t loopStart, double hz = 441, int channels = 2,
                                          int rate = 44100) {
    const size_t frames = size_t(std::lround(seconds * rate));
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] =
                float(0.5 * std::sin(6.283185307179586 * hz * double(i) / rate));
    std::vector<unsigned char> bytes;
    Contentgen::EncodeOgg(samples, rate, channels, loopStart, 1234, 0.4f, bytes);
    return bytes;
}

}  // namespace AudioTest
