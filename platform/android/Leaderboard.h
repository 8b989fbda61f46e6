#pragma once
// The desktop's local leaderboard: the ten best scores with the time each was set, kept in a
// small JSON file. A file that cannot be read as one is moved aside and the board starts empty.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Korvo::Application::Android {

class Leaderboard {
public:
    static constexpr size_t kSize = 10;
    static constexpr const char* kFileName = "leaderboard.json";
    // Anything larger is not a leaderboard we wrote.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u;
    // How long an update waits for another copy's.
    static constexpr int kTurnMs = 2000;

    struct Entry {
        int32_t score = 0;
        int64_t time = 0;  // UTC epoch seconds
        bool operator==(const Entry&) const = default;
    };

    explicit Leaderboard(std::filesystem::path file);

    // Adds a score (best first; an equal score already on the board is not repeated) and saves,
    // with the scores another copy of the game sharing the folder has added meanwhile.
    // False when the board could not be written.
    bool Add(int32_t score, int64_t time);
    // Best first.
    const std::vector<Entry>& Entries();

private:
    // What the file was when this copy last read or wrote it: every writer renames a new file
    // into place, so another copy's update always shows as another file.
    struct Seen {
        bool exists = false;
        std::uintmax_t device = 0, inode = 0, size = 0;
        int64_t modified = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const std::filesystem::path& file);

    void Load();
    bool Write();

    std::filesystem::path file;
    std::filesystem::path temp, folder;
    std::string written;  // the file's text, reused
    std::vector<Entry> entries;
    std::vector<Entry> held, onDisk;  // this copy's board and the file's, while adding
    bool loaded = false;
    bool matchesFile = false;  // entries are the file's as it was seen
    Seen seen;
};

}  // namespace Korvo::Application::Android
