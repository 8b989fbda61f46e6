#pragma once
// The player's progress: a key/value store of integers, floats and strings kept in one SQLite
// database, progress.db, in the save folder. Reads are served from memory. Writes (and Clear)
// change memory at once and are buffered until Save(), which commits them all in one
// transaction, so a crash leaves either the previous save or the new one, never a mix.
// A bad database never stops the game: it is moved aside and the store starts fresh; a save
// folder that cannot be written is read, and the store keeps what is played in memory only.
// Both are said once on stderr. One copy of the game at a time keeps a save folder's progress
// (progress.lock, held while the store is open; a crash leaves nothing that blocks): a second
// copy reads the progress as it stands and plays on in memory, so the first loses nothing.
// Copies take turns to open the database, so one never moves aside a database another has
// open; a copy that cannot read it at the start (another copy keeps the turn too long, or has
// open a file this one cannot read) stays in memory for the session and never writes over a
// save it has not read. The folder's files are never opened through a symbolic link: a link in
// the database's place is moved aside like a damaged file. Every file it writes is 0600.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Store {
public:
    enum class Durability {
        Full,    // WAL journal, synchronous=FULL
        Unsafe,  // no journal, no sync: only for showing what the crash test catches
    };
    struct Options {
        Durability durability = Durability::Full;
        // Where the "moved aside" and "not kept" messages go; null keeps quiet.
        std::FILE* log = stderr;
        // How long opening waits for another copy's turn, and a save for another process holding
        // the database.
        int busyTimeoutMs = 2000;
        // Runs just before a damaged database is moved aside; tests use it to act as another copy.
        std::function<void()> beforeMoveAside = {};
        // Whether the save folder, or its database, may be written; empty asks access(2). Root
        // writes past permission bits, so tests stand in for a read-only disk here.
        std::function<bool(const std::filesystem::path&)> canWrite = {};
    };

    // Limits past which a write is refused.
    static constexpr std::size_t kMaxKeyBytes = 1024;
    static constexpr std::size_t kMaxStringBytes = 1 << 20;

    // Opens (or creates) progress.db in `saveDir`, creating the folder with mode 0700.
    static std::unique_ptr<Store> Open(const std::filesystem::path& saveDir, const Options& options);
    static std::unique_ptr<Store> Open(const std::filesystem::path& saveDir) {
        return Open(saveDir, Options{});
    }
    // A store that never touches the disk.
    static std::unique_ptr<Store> InMemory();

    // $VELMORA_SAVE_DIR, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::string DefaultSaveDir();
    static constexpr const char* kFileName = "progress.db";

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool HasKey(std::string_view key) const;
    // Absent keys, and keys holding another type, give the fallback.
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // Every key with its value, in key order (a recording keeps the progress a run starts from).
    using Entry = std::pair<std::string, std::variant<int32_t, float, std::string>>;
    std::vector<Entry> Entries() const;

    // False when the write is refused (empty or oversized key, oversized string, NaN);
    // the store is then unchanged.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Forgets every key now; the database is emptied at the next Save().
    void Clear();

    // Commits pending writes in one transaction. On failure nothing is lost: the writes stay
    // pending for the next Save() and false is returned. A memory-only store returns true.
    bool Save();
    bool HasPendingWrites() const;

    // True when saves reach a database file: this copy keeps the progress.
    bool IsPersistent() const;
    // The database file, or empty for a memory-only store.
    std::filesystem::path DatabasePath() const;

    // Runs PRAGMA integrity_check on a database file and returns its answer ("ok" when sound),
    // or the error that stopped it.
    static std::string CheckIntegrity(const std::filesystem::path& databaseFile);

private:
    struct State;
    explicit Store(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace Engine
