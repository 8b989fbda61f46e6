#pragma once
// Keeps copies of the game on one save folder from pulling the database from under each other,
// through byte locks on progress.lock (open-file-description locks, so two stores in one
// process exclude each other as two processes do):
//   the gate, held by one copy at a time while it checks, moves aside, creates or reads the database;
//   use, shared by every copy that has the database open and taken alone before a move aside;
//   the keeper, held for its whole session by the one copy that writes the progress;
//   the files turn, held while a copy rewrites another file of the folder (the leaderboard).
// The kernel drops them all when a copy dies, so a crash leaves nothing that blocks the next start.
#include <filesystem>
#include <string>

namespace Engine::StoreDetail {

class DatabaseLock {
public:
    static constexpr const char* kFileName = "progress.lock";

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Opens (creating) the lock file in `dir`; a symbolic link there is refused, never followed.
    bool Open(const std::filesystem::path& dir, std::string& reason);
    // Opens an existing lock file for reading only (a folder this copy cannot write); without
    // one there is nothing to share and every lock is granted.
    void OpenToRead(const std::filesystem::path& dir);

    // Waits up to `timeoutMs` for the gate.
    bool EnterGate(int timeoutMs);
    void LeaveGate();
    // Shares use; always granted to the copy holding the gate.
    bool ShareUse();
    // True when no other copy has the database open; use is then this copy's alone until ShareUse().
    bool TakeSoleUse();
    // True when no other copy keeps the progress; kept then until this lock is closed.
    bool TakeKeeper();
    // Waits up to `timeoutMs` for the files turn.
    bool EnterFilesTurn(int timeoutMs);
    void LeaveFilesTurn();

private:
    bool Lock(short type, off_t byte);
    bool Wait(short type, off_t byte, int timeoutMs);

    int fd = -1;
};

}  // namespace Engine::StoreDetail
