#pragma once
// A recorded run: what it started from and everything from outside that reached the game, each
// at its logic frame, so that it can be played again exactly. Plain text, one item a line:
//
//   velmora-replay 1                  the format
//   version 0.1.0                     the program that recorded it
//   seed 12345                        the random generator's seed
//   wall 1766500000 fixed             the wall clock: fixed (--now), or "frames": from that
//                                     instant, a second every 60 logic frames
//   type classic                      or endless
//   ads on                            or off (--no-ads)
//   lang English                      the interface language
//   screen 1080 1920 1 1              drawable pixels and pixel ratio the game saw at the start
//   int level 3                       the stored progress the run started from, one key a line:
//   float volume 0.5                    int, float or string; keys and strings percent-encoded,
//   string name Ann%20Lee               "-" for the empty string
//   0 down 1 touch 540 672            then the items, by logic frame (from 0, never going back):
//   12 move 1 touch 541.25 672          input events as the input stage took them,
//   300 pause                           the application paused or resumed between frames,
//   300 screen 540 960 1 1              the screen's size changing between frames,
//   1834 run level 3 won ...            a run's line as it ended (checked on replay),
//   5400 end 0123456789abcdef         and last, the frames played and the hash of the ball's path.
//
// Reading never trusts the bytes: sizes, numbers and frames are bounded, and anything else is an
// error naming the line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/InputEvent.h"

namespace App {

struct ReplayParsed;

class ReplayFile {
public:
    static constexpr std::string_view kMagic = "velmora-replay";
    static constexpr int kFormat = 1;
    // Four hours of play, and what such a file may hold.
    static constexpr uint32_t kMaxFrames = 60u * 60 * 60 * 4;
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    static constexpr size_t kMaxInputs = 1'000'000;
    static constexpr size_t kMaxEntries = 10'000;
    // The store's own limits.
    static constexpr size_t kMaxKeyBytes = 1024;
    static constexpr size_t kMaxStringBytes = size_t(1) << 20;
    static constexpr int kMaxPointerId = 1023;
    static constexpr int kMaxScreen = 16384;
    static constexpr size_t kMaxRunLine = 200;

    struct Screen {
        int width = 0, height = 0;     // drawable pixels
        float ratioX = 1, ratioY = 1;  // drawable / window pixels
        bool operator==(const Screen&) const = default;
    };
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };
    struct Input {
        uint32_t frame = 0;
        Engine::InputEvent event;
    };
    struct Change {
        enum class Kind : uint8_t { PAUSE, RESUME, SCREEN };
        uint32_t frame = 0;
        Kind kind = Kind::PAUSE;
        Screen screen;  // for SCREEN
    };
    struct Run {
        uint32_t frame = 0;
        std::string line;
    };

    std::string version;
    uint32_t seed = 0;
    int64_t wall = 0;
    bool wallFixed = true;
    bool endless = false;
    bool noAds = false;
    std::string language;
    Screen screen;
    std::vector<Entry> store;
    std::vector<Input> inputs;
    std::vector<Change> changes;
    std::vector<Run> runs;
    uint32_t endFrame = 0;
    uint64_t pathHash = 0;

    using Parsed = ReplayParsed;
    // The whole text of a replay; never throws, allocates no more than the bytes call for.
    static Parsed Parse(std::string_view bytes);
    // Reads a replay file (a regular file within kMaxBytes) and parses it; the error does not
    // name the path, the caller does.
    static Parsed Load(const std::filesystem::path& path);

    // The text, in the pieces a recording writes as it goes. Each appends whole lines.
    static void AppendHead(std::string& out, const ReplayFile& file);  // header and stored keys
    static void AppendInput(std::string& out, const Input& input);
    static void AppendChange(std::string& out, const Change& change);
    static void AppendRun(std::string& out, const Run& run);
    static void AppendEnd(std::string& out, uint32_t frame, uint64_t hash);
    // The whole file: within a frame, changes, then inputs, then runs, as a recording writes them.
    std::string Text() const;
};

struct ReplayParsed {
    std::optional<ReplayFile> file;
    std::string error;  // "line 3: ...", when there is no file
};

}  // namespace App
