#include "engine/store/Store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/DatabaseLock.h"
#include "engine/store/SaveFolder.h"
#include "engine/store/SqliteDatabase.h"

namespace Engine {

using StoreDetail::PendingMap;
using StoreDetail::SqliteDatabase;
using StoreDetail::Value;
using StoreDetail::ValueMap;

struct Store::State {
    std::FILE* log = nullptr;
    Options options;
    std::filesystem::path dir;
    std::unique_ptr<StoreDetail::DatabaseLock> lock;
    std::unique_ptr<SqliteDatabase> database;  // null: memory only
    std::filesystem::path file;
    ValueMap values;
    PendingMap pending;
    bool clearPending = false;
    bool saveFailing = false;

    template <class... Args>
    void Say(const char* format, Args... args) const {
        if (!log) return;
        std::fprintf(log, format, args...);
        std::fflush(log);
    }

    bool Accepts(std::string_view key) const {
        return !key.empty() && key.size() <= kMaxKeyBytes && key.find('\0') == std::string_view::npos;
    }

    // Pending writes' nodes taken out at each save, given to the next keys written, so a game
    // that saves the same keys again and again stops allocating once it has seen them all.
    std::vector<PendingMap::node_type> spareNodes;
    // Entries made when the store opens for keys written for the first time later (each new
    // mission's and item's), so those writes take nothing from the heap until this many.
    static constexpr size_t kSpareKeys = 512, kKeyRoom = 48;
    std::vector<ValueMap::node_type> spareValues;

    void ReserveKeys() {
        ValueMap madeValues;
        PendingMap madePending;
        for (size_t i = 0; i < kSpareKeys; ++i) {
            madeValues.emplace(std::to_string(i), Value());
            if (database) madePending.emplace(std::to_string(i), std::nullopt);
        }
        spareValues.reserve(kSpareKeys);
        spareNodes.reserve(kSpareKeys);
        while (!madeValues.empty()) {
            spareValues.push_back(madeValues.extract(madeValues.begin()));
            spareValues.back().key().reserve(kKeyRoom);
        }
        while (!madePending.empty()) {
            spareNodes.push_back(madePending.extract(madePending.begin()));
            spareNodes.back().key().reserve(kKeyRoom);
        }
        values.reserve(values.size() + kSpareKeys);
        pending.reserve(kSpareKeys);
    }

    Value& NewValue(std::string_view key) {
        if (spareValues.empty()) return values[std::string(key)];
        ValueMap::node_type node = std::move(spareValues.back());
        spareValues.pop_back();
        node.key().assign(key);
        return values.insert(std::move(node)).position->second;
    }

    std::optional<Value>& PendingSlot(std::string_view key) {
        if (auto found = pending.find(key); found != pending.end()) return found->second;
        if (spareNodes.empty()) return pending.emplace(std::string(key), std::nullopt).first->second;
        PendingMap::node_type node = std::move(spareNodes.back());
        spareNodes.pop_back();
        node.key().assign(key);
        return pending.insert(std::move(node)).position->second;
    }

    void ForgetPending() {
        while (!pending.empty()) spareNodes.push_back(pending.extract(pending.begin()));
    }

    template <class T>
    void Write(std::string_view key, T value) {
        if (database) {
            std::optional<Value>& slot = PendingSlot(key);
            if (!slot) slot.emplace();
            StoreDetail::Assign(*slot, value);
        }
        if (auto found = values.find(key); found != values.end())
            StoreDetail::Assign(found->second, value);
        else
            StoreDetail::Assign(NewValue(key), value);
    }

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second);
    }

    // Opens the database inside the gate, so no other copy moves it aside or creates it meanwhile.
    // A damaged one is moved aside only when no other copy has it open, and only if the path
    // still names the very file that failed. False, with why, when the database is not to be used.
    bool Connect(std::string& why) {
        const std::filesystem::path path = dir / kFileName;
        if (!lock->EnterGate(options.busyTimeoutMs)) {
            why = "another copy of the game is using " + path.string();
            return false;
        }
        struct Leave {
            StoreDetail::DatabaseLock& lock;
            ~Leave() { lock.LeaveGate(); }
        } leave{*lock};
        lock->ShareUse();

        auto db = std::make_unique<SqliteDatabase>();
        for (int attempt = 0; attempt < 3; ++attempt) {
            // SQLite gives the -wal and -shm it creates the database file's mode.
            SaveFolder::CreatePrivate(path);
            SaveFolder::MakePrivate(path.string() + "-wal");
            SaveFolder::MakePrivate(path.string() + "-shm");
            struct stat identity {};
            ::lstat(path.c_str(), &identity);
            ValueMap loaded;
            // SQLite would follow a link in the place of the database's own side files.
            const std::string linked = LinkedSideFile(path);
            const auto opened = linked.empty()
                                    ? db->Open(path, options, loaded)
                                    : SqliteDatabase::OpenResult{SqliteDatabase::OpenStatus::Unreadable,
                                                                 linked + SaveFolder::kLinkNotFollowed};
            if (opened.status == SqliteDatabase::OpenStatus::Ok) {
                database = std::move(db);
                file = path;
                values = std::move(loaded);
                return true;
            }
            if (opened.status == SqliteDatabase::OpenStatus::Failed) {
                why = "cannot open " + path.string() + " (" + opened.reason + ")";
                return false;
            }
            if (!lock->TakeSoleUse()) {
                why = "saved progress in " + path.string() + " cannot be read (" + opened.reason +
                      ") while another copy of the game has it open";
                return false;
            }
            if (options.beforeMoveAside) options.beforeMoveAside();
            std::filesystem::path movedTo;
            std::string reason;
            const auto moved = StoreDetail::MoveAside(path, identity, movedTo, reason);
            lock->ShareUse();
            if (moved == StoreDetail::MoveResult::Failed) {
                why = "saved progress in " + path.string() + " cannot be read (" + opened.reason +
                      ") and could not be moved aside (" + reason + ")";
                return false;
            }
            if (moved == StoreDetail::MoveResult::Moved) {
                Say("velmora: saved progress in %s could not be read (%s); it was moved to %s and the game "
                    "starts fresh.\n",
                    path.c_str(), opened.reason.c_str(), movedTo.c_str());
            }
            // Replaced: a database another copy has just made is there now; that one is opened.
        }
        why = "cannot open " + path.string() + " (it kept being replaced while it was opened)";
        return false;
    }

    static std::string LinkedSideFile(const std::filesystem::path& path) {
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (SaveFolder::IsLink(path.string() + suffix)) return path.string() + suffix;
        return "";
    }

    bool CanWrite(const std::filesystem::path& path) const {
        if (options.canWrite) return options.canWrite(path);
        return ::access(path.c_str(), W_OK) == 0;
    }

    // Reads the progress this copy will not keep, inside the gate (so never while another copy
    // moves it aside or makes it), read only, and closes it: what is played stays in memory.
    void KeepOff(std::string why, bool folderWritable) {
        const std::filesystem::path path = dir / kFileName;
        if (!lock) {
            lock = std::make_unique<StoreDetail::DatabaseLock>();
            lock->OpenToRead(dir);
        }
        if (!lock->EnterGate(options.busyTimeoutMs)) {
            GoMemoryOnly("another copy of the game is using " + path.string());
            return;
        }
        lock->ShareUse();
        ValueMap loaded;
        SqliteDatabase::OpenResult read;
        if (const std::string linked = LinkedSideFile(path); SaveFolder::IsLink(path) || !linked.empty()) {
            read.reason = (linked.empty() ? path.string() : linked) + SaveFolder::kLinkNotFollowed;
        } else {
            read = SqliteDatabase().Read(path, options, loaded, folderWritable);
        }
        lock->LeaveGate();
        if (read.status != SqliteDatabase::OpenStatus::Ok) {
            GoMemoryOnly(why + ", and its progress cannot be read (" + read.reason + ")");
            return;
        }
        Say("velmora: %s; its progress is shown as it stands and will not be kept this session.\n",
            why.c_str());
        database.reset();
        lock.reset();
        values = std::move(loaded);
    }

    void GoMemoryOnly(const std::string& why) {
        Say("velmora: %s; progress will not be kept this session.\n", why.c_str());
        database.reset();
        lock.reset();
        ForgetPending();
        clearPending = false;
    }
};

Store::Store(std::unique_ptr<State> s) : state(std::move(s)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::InMemory() {
    auto state = std::make_unique<State>();
    state->ReserveKeys();
    return std::unique_ptr<Store>(new Store(std::move(state)));
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& saveDir, const Options& options) {
    auto state = std::make_unique<State>();
    state->log = options.log;
    state->options = options;
    state->dir = saveDir;
    auto make = [&] {
        state->ReserveKeys();
        return std::unique_ptr<Store>(new Store(std::move(state)));
    };

    std::string reason;
    const bool made = SaveFolder::Ensure(saveDir, reason);
    std::error_code ec;
    if (!made && !std::filesystem::is_directory(saveDir, ec)) {
        state->GoMemoryOnly("the save folder cannot be used: " + reason);
        return make();
    }
    // A folder that cannot be written still holds the player's progress to show.
    const std::filesystem::path file = saveDir / kFileName;
    if (!made || !state->CanWrite(saveDir)) {
        state->KeepOff("the save folder " + saveDir.string() + " cannot be written", false);
        return make();
    }
    if (std::filesystem::exists(file, ec) && !SaveFolder::IsLink(file) && !state->CanWrite(file)) {
        state->KeepOff(file.string() + " cannot be written", false);
        return make();
    }
    state->lock = std::make_unique<StoreDetail::DatabaseLock>();
    if (!state->lock->Open(saveDir, reason)) {
        state->lock.reset();
        state->KeepOff(reason, true);
        return make();
    }
    // One copy keeps the progress; another would write what it read at the start over what the
    // first has saved since, key by key.
    if (!state->lock->TakeKeeper()) {
        state->KeepOff("another copy of the game has " + file.string() + " open", true);
        return make();
    }
    // A copy that could not read the save must never write over it: the game reads its progress
    // once at the start, so what it would write is a fresh start with this session laid over it.
    if (!state->Connect(reason)) state->GoMemoryOnly(reason);
    return make();
}

bool Store::HasKey(std::string_view key) const {
    return state->values.find(key) != state->values.end();
}

int32_t Store::GetInt(std::string_view key, int32_t fallback) const {
    const auto* value = state->Find<int32_t>(key);
    return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const auto* value = state->Find<float>(key);
    return value ? *value : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = state->Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::vector<Store::Entry> Store::Entries() const {
    std::vector<Entry> out(state->values.begin(), state->values.end());
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return out;
}

bool Store::SetInt(std::string_view key, int32_t value) {
    if (!state->Accepts(key)) return false;
    state->Write(key, value);
    return true;
}

bool Store::SetFloat(std::string_view key, float value) {
    // SQLite keeps NaN as NULL, so it could not be read back.
    if (!state->Accepts(key) || std::isnan(value)) return false;
    state->Write(key, value);
    return true;
}

bool Store::SetString(std::string_view key, std::string_view value) {
    if (!state->Accepts(key) || value.size() > kMaxStringBytes) return false;
    state->Write(key, value);
    return true;
}

void Store::DeleteKey(std::string_view key) {
    const auto found = state->values.find(key);
    if (found == state->values.end()) return;
    state->spareValues.push_back(state->values.extract(found));
    if (state->database) state->PendingSlot(key).reset();
}

void Store::Clear() {
    state->values.clear();
    state->ForgetPending();
    state->clearPending = state->database != nullptr;
}

bool Store::HasPendingWrites() const {
    return state->clearPending || !state->pending.empty();
}

bool Store::Save() {
    if (!state->database || !HasPendingWrites()) return true;
    std::string error;
    if (!state->database->Commit(state->clearPending, state->pending, error)) {
        if (!state->saveFailing) {
            state->Say("velmora: could not save progress to %s (%s); will try again at the next save.\n",
                       state->file.c_str(), error.c_str());
        }
        state->saveFailing = true;
        return false;
    }
    if (state->saveFailing) state->Say("velmora: progress saved to %s again.\n", state->file.c_str());
    state->saveFailing = false;
    state->ForgetPending();
    state->clearPending = false;
    return true;
}

bool Store::IsPersistent() const {
    return state->database != nullptr;
}

std::filesystem::path Store::DatabasePath() const {
    return state->file;
}

std::string Store::CheckIntegrity(const std::filesystem::path& databaseFile) {
    return SqliteDatabase::CheckIntegrity(databaseFile);
}

}  // namespace Engine
