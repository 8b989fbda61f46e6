#include "engine/store/Store.h"

#include <cmath>

#include "engine/store/SaveFolder.h"
#include "engine/store/SqliteDatabase.h"

namespace Engine {

using StoreDetail::PendingMap;
using StoreDetail::SqliteDatabase;
using StoreDetail::Value;
using StoreDetail::ValueMap;

struct Store::State {
    std::FILE* log = nullptr;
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

    void Write(std::string_view key, Value value) {
        if (database) StoreDetail::Put(pending, key, std::optional<Value>(value));
        StoreDetail::Put(values, key, std::move(value));
    }

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second);
    }
};

Store::Store(std::unique_ptr<State> s) : state(std::move(s)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::InMemory() {
    return std::unique_ptr<Store>(new Store(std::make_unique<State>()));
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& saveDir, const Options& options) {
    auto state = std::make_unique<State>();
    state->log = options.log;
    auto memoryOnly = [&](const std::string& why) {
        state->Say("velmora: %s; progress will not be kept this session.\n", why.c_str());
        state->database.reset();
        state->values.clear();
        return std::unique_ptr<Store>(new Store(std::move(state)));
    };

    std::string reason;
    if (!StoreDetail::EnsureSaveFolder(saveDir, reason))
        return memoryOnly("the save folder cannot be used: " + reason);

    const std::filesystem::path file = saveDir / kFileName;
    state->database = std::make_unique<SqliteDatabase>();
    auto opened = state->database->Open(file, options, state->values);
    if (opened.status == SqliteDatabase::OpenStatus::Unreadable) {
        state->database = std::make_unique<SqliteDatabase>();  // closes the bad file first
        std::filesystem::path movedTo;
        if (!StoreDetail::MoveAside(file, movedTo, reason)) {
            return memoryOnly("saved progress in " + file.string() + " cannot be read (" + opened.reason +
                              ") and could not be moved aside (" + reason + ")");
        }
        state->Say(
            "velmora: saved progress in %s could not be read (%s); it was moved to %s and the game starts "
            "fresh.\n",
            file.c_str(), opened.reason.c_str(), movedTo.c_str());
        opened = state->database->Open(file, options, state->values);
    }
    if (opened.status != SqliteDatabase::OpenStatus::Ok) {
        return memoryOnly("cannot open " + file.string() + " (" + opened.reason + ")");
    }
    state->file = file;
    return std::unique_ptr<Store>(new Store(std::move(state)));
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
    state->Write(key, std::string(value));
    return true;
}

void Store::DeleteKey(std::string_view key) {
    if (!state->values.erase(std::string(key))) return;
    if (state->database) StoreDetail::Put(state->pending, key, std::optional<Value>());
}

void Store::Clear() {
    state->values.clear();
    state->pending.clear();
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
    state->pending.clear();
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
