#pragma once
// Writes a replay (runtime/ReplayFile.h) as the run goes: the head when the run starts, each item in
// the frame it happens, the end line when the run is over. The file is made 0600, as it holds the
// stored progress. A write that fails is remembered and reported by Finish().
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ReplayFile.h"

namespace App {

class Recorder {
public:
    // Creates or empties the file; null with the reason when it cannot be written.
    static std::unique_ptr<Recorder> Open(const std::filesystem::path& path, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The header and stored keys of `head` (its items are not written).
    void Head(const ReplayFile& head);
    // Whether `items` more at `frame` stay within what a replay may hold (ReplayFile's limits).
    bool Fits(uint32_t frame, size_t items) const {
        return frame < ReplayFile::kMaxFrames && written + items <= ReplayFile::kMaxInputs;
    }
    void Inputs(uint32_t frame, const std::vector<Engine::InputEvent>& events);
    void Change(const ReplayFile::Change& change);
    void Run(uint32_t frame, std::string_view line);
    // The end line; closes the file. False with the reason when any of it was not written.
    bool Finish(uint32_t frame, uint64_t hash, std::string& error);
    bool Finished() const { return file == nullptr; }
    const std::filesystem::path& Path() const { return path; }

private:
    Recorder(std::FILE* f, std::filesystem::path p);
    void Flush();

    std::FILE* file;
    std::filesystem::path path;
    std::string text;    // the lines of the current call, kept to reuse its room
    int failure = 0;     // the first write's errno, 0 while all went well
    size_t written = 0;  // items
};

}  // namespace App
