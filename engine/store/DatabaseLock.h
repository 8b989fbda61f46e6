#pragma once
// Keeps copies of the game on one save folder from pulling the database from under each other,
// through two byte locks on progress.lock (open-file-description locks, so two stores in one
// process exclude each other as two processes do):
//   the gate, held by one copy at a time while it checks, moves aside or creates the database;
//   use, shared by every copy that has the database open and taken alone before a move aside.
// The kernel drops both when a copy dies.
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

    // Opens (creating) the lock file in `dir`.
    bool Open(const std::filesystem::path& dir, std::string& reason);

    // Waits up to `timeoutMs` for the gate.
    bool EnterGate(int timeoutMs);
    void LeaveGate();
    // Shares use; always granted to the copy holding the gate.
    bool ShareUse();
    // True when no other copy has the database open; use is then this copy's alone until ShareUse().
    bool TakeSoleUse();

private:
    bool Lock(short type, off_t byte);

    int fd = -1;
};

}  // namespace Engine::StoreDetail
