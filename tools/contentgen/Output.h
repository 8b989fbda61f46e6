#pragma once
// Where the generated content goes: files by resource stem, and the manifest listing them.

#include "tools/contentgen/Canvas.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Contentgen {

// Writes resources under the output folder by stem ("Plates/2002" -> Plates/2002.png) and
// keeps the list for the manifest. Safe to share between threads.
class Output {
public:
    explicit Output(std::filesystem::path root);

    void Png(const std::string& stem, const Canvas& canvas);
    // 16-bit PCM; `samples` interleaved when channels is 2.
    void Wav(const std::string& stem, const std::vector<float>& samples, int sampleRate, int channels);
    // Ogg Vorbis at a fixed quality and stream serial, so the bytes are the same on every run;
    // `loopStart` (a sample frame) goes into the comment "LOOPSTART" for the player.
    void Ogg(const std::string& stem, const std::vector<float>& samples, int sampleRate, int channels,
             size_t loopStart);
    // Writes manifest.txt and removes files of the generator's folders that it did not write.
    void Manifest();

    size_t Count() const;

private:
    std::filesystem::path Prepare(const std::string& relative);

    std::filesystem::path root;
    mutable std::mutex mutex;
    std::vector<std::string> files;
};

}  // namespace Contentgen
