/*
 * Turns finished canvases and sample buffers into PNG, WAV and Ogg files and remembers the name of
 * each. Every writer first goes through Prepare, which makes the folder and records the name under
 * the mutex; encoding and disk writing then run outside the lock, so threads can work side by
 * side. Failures surface as exceptions. Manifest relies on the recorded names being complete, so
 * it must run after the last writer: it deletes whatever it doesn't find among them.
 */
#include "tools/contentgen/Output.h"

#include "tools/contentgen/OggWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>

namespace Contentgen {
namespace {

void Put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// `tag` must hold at least four characters; exactly four are copied, without the terminator.
void PutTag(std::vector<unsigned char>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

}  // namespace

Output::Output(std::filesystem::path r) : root(std::move(r)) {}

// The name is recorded before the file exists, so it stays in the list even if the writer that
// asked for the path throws later.
std::filesystem::path Output::Prepare(const std::string& relative) {
    const std::filesystem::path path = root / relative;
    const std::lock_guard<std::mutex> lock(mutex);
    std::filesystem::create_directories(path.parent_path());
    files.push_back(relative);
    return path;
}

void Output::Png(const std::string& stem, const Canvas& canvas) {
    const std::filesystem::path path = Prepare(stem + ".png");
    const bool alpha = canvas.HasTransparency();
    const std::vector<unsigned char> rgba = canvas.ToRgba8();
    const int w = canvas.Width(), h = canvas.Height();
    std::vector<unsigned char> pixels;
    if (alpha) {
        pixels = rgba;
    } else {
        // An opaque picture is stored as RGB: the fourth byte of each pixel is dropped, which
        // leaves three quarters of the data.
        pixels.reserve(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            pixels.insert(pixels.end(), rgba.begin() + static_cast<long>(i),
                          rgba.begin() + static_cast<long>(i) + 3);
        }
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp. `path`, `rgba` and `pixels` are built
    // before it, so a jump skips no destructor and the handler can free the structs and close the
    // file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("PNG encoding failed for " + path.string());
    }
    png_init_io(png, file);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(w) * (alpha ? 4 : 3);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, pixels.data() + stride * static_cast<size_t>(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only here, so a full disk can show up as late as this call.
    if (std::fclose(file) != 0) {
        throw std::runtime_error("cannot finish " + path.string());
    }
}

void Output::Wav(const std::string& stem, const std::vector<float>& samples, int rate, int channels) {
    const std::filesystem::path path = Prepare(stem + ".wav");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8 give 36,
    // plus the data.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint32_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : samples) {
        // Clamping keeps loud samples from wrapping around to the opposite sign. -1.0 becomes
        // -32767, stored low byte first as 01 80.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Output::Ogg(const std::string& stem, const std::vector<float>& samples, int rate, int channels,
                 size_t loopStart) {
    // About 80 kbit/s: the synthesised tracks lose nothing audible at it.
    constexpr float kQuality = 0.1f;
    const std::filesystem::path path = Prepare(stem + ".ogg");
    // A serial taken from the name, not the clock (wrapping: unsigned arithmetic).
    uint32_t hash = 0;
    // The cast gives the same hash whether plain char is signed or not. "ab" gives 97 * 31 + 98 =
    // 3105.
    for (char c : stem) hash = hash * 31 + static_cast<unsigned char>(c);
    const int serial = static_cast<int>(hash);
    std::vector<unsigned char> bytes;
    if (!EncodeOgg(samples, rate, channels, loopStart, serial, kQuality, bytes)) {
        throw std::runtime_error("Vorbis encoder refused the format of " + path.string());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

size_t Output::Count() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return files.size();
}

void Output::Manifest() {
    std::vector<std::string> sorted;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        sorted = files;
    }
    // Threads record names in varying order; sorting makes the manifest the same on every run.
    std::sort(sorted.begin(), sorted.end());
    std::ofstream out(root / "manifest.txt", std::ios::binary);
    for (const std::string& f : sorted) {
        out << f << '\n';
    }
    if (!out) {
        throw std::runtime_error("cannot write manifest");
    }
    // The folders the generator writes are its own: a file an older generator left there
    // (music that was WAV before it was Ogg) goes, so the game never finds it first.
    const std::set<std::string> listed(sorted.begin(), sorted.end());
    std::set<std::string> folders;
    for (const std::string& f : sorted) {
        // "UI/coin.png" yields "UI". A name without a slash yields no folder, so the root itself,
        // manifest.txt included, is never swept.
        if (const size_t slash = f.find('/'); slash != std::string::npos) folders.insert(f.substr(0, slash));
    }
    for (const std::string& folder : folders) {
        // Stale paths are collected first and removed afterwards, so the directory isn't changed
        // while it is being walked.
        std::vector<std::filesystem::path> stale;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() &&
                !listed.count(std::filesystem::relative(entry.path(), root).string())) {
                stale.push_back(entry.path());
            }
        }
        for (const auto& file : stale) std::filesystem::remove(file);
    }
}

}  // namespace Contentgen
