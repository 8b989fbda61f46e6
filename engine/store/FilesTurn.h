#pragma once
// A turn at one of the save folder's small files (the leaderboard's read, add and rename), taken
// by one copy of the game at a time on the folder's lock file, progress.lock, and given back when
// this goes out of scope (or the copy dies).
#include <filesystem>
#include <memory>

namespace Engine::StoreDetail {
class DatabaseLock;
}

namespace Engine::SaveFolder {

class FilesTurn {
public:
    // Waits up to `timeoutMs` for the turn. A folder without a usable lock file (none can be
    // made there) has nothing to share it with, and the turn is not held.
    FilesTurn(const std::filesystem::path& dir, int timeoutMs);
    ~FilesTurn();
    FilesTurn(const FilesTurn&) = delete;
    FilesTurn& operator=(const FilesTurn&) = delete;

    // False when another copy kept the turn past the timeout.
    bool Taken() const { return taken; }

private:
    std::unique_ptr<StoreDetail::DatabaseLock> lock;
    bool held = false;
    bool taken = true;
};

}  // namespace Engine::SaveFolder
