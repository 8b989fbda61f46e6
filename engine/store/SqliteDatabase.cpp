#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/store/SaveFolder.h"

namespace Engine::StoreDetail {

namespace {

// The file's content, not the disk or another copy: a plain SQL error on our own statements means
// SQLite cannot make sense of the file (an unsupported file format, say).
bool IsUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Every row of an integrity check joined; "ok" when sound.
bool RunIntegrityCheck(sqlite3* db, std::string& answer, int& code) {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return false;
    answer.clear();
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        if (!answer.empty()) answer += "; ";
        answer += text ? reinterpret_cast<const char*>(text) : "?";
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return true;
}

// The one table progress.db holds, as SQLite keeps its definition.
constexpr const char* kTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Empty when the schema is nothing or our table alone; else what else is there. A sound database
// of another shape (another program's, a kv of other columns, a trigger) would fail every save.
bool ForeignSchema(sqlite3* db, std::string& what, int& code) {
    sqlite3_stmt* list = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &list, nullptr);
    if (code != SQLITE_OK) return false;
    what.clear();
    while ((code = sqlite3_step(list)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const auto* text = sqlite3_column_text(list, i);
            return std::string(text ? reinterpret_cast<const char*>(text) : "");
        };
        if (column(0) == "table" && column(1) == "kv" && column(2) == kTable) continue;
        if (what.empty()) what = column(0) + " " + column(1);
    }
    sqlite3_finalize(list);
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return true;
}

// Whether our table is there yet (a file made but never saved into has none).
bool HasTable(sqlite3* db, int& code) {
    sqlite3_stmt* find = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1,
                              &find, nullptr);
    if (code != SQLITE_OK) return false;
    const int step = sqlite3_step(find);
    sqlite3_finalize(find);
    code = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
    return step == SQLITE_ROW;
}

}  // namespace

std::string SqliteDatabase::Explain(int code, std::string message) const {
    // A full disk met while SQLite grows its shared memory comes back as a plain "disk I/O error".
    const int primary = code & 0xff;
    const int osError = db && primary == SQLITE_IOERR ? sqlite3_system_errno(db) : 0;
    const std::string folder = path.parent_path().string();
    if (primary == SQLITE_FULL || osError == ENOSPC) return "the disk is full: no space left in " + folder;
    if (osError == EDQUOT) return "the disk quota is used up: no space left in " + folder;
    // SQLite keeps errno only for some failed writes; a file size limit is the one cause to name.
    rlimit size{};
    if (primary == SQLITE_IOERR && ::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY)
        return message + "; files may not grow past " + std::to_string(size.rlim_cur) +
               " bytes here (ulimit -f)";
    return message;
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_finalize(eraseAll);
    upsert = erase = eraseAll = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

std::string SqliteDatabase::LastError() const {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool SqliteDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = Explain(sqlite3_extended_errcode(db), message ? message : LastError());
    sqlite3_free(message);
    return false;
}

bool SqliteDatabase::Prepare(const char* sql, sqlite3_stmt** statement, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK)
        return true;
    error = LastError();
    return false;
}

SqliteDatabase::OpenResult SqliteDatabase::Open(const std::filesystem::path& file,
                                                const Store::Options& options, ValueMap& values) {
    return Connect(file, options, values, false);
}

SqliteDatabase::OpenResult SqliteDatabase::Read(const std::filesystem::path& file,
                                                const Store::Options& options, ValueMap& values,
                                                bool folderWritable) {
    values.clear();
    OpenResult result;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) {
        result.status = OpenStatus::Ok;
        return result;
    }
    // Without a WAL to replay, the file alone holds the whole progress, and read as it is SQLite
    // makes no shared memory beside it (a folder this copy cannot write has no room for one).
    std::error_code ec;
    const auto wal = std::filesystem::path(file.string() + "-wal");
    const bool noWal = !SaveFolder::IsLink(wal) &&
                       (!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0);
    result = Connect(file, options, values, true, noWal && !folderWritable);
    if (result.status == OpenStatus::Failed && noWal && folderWritable)
        result = Connect(file, options, values, true, true);
    Close();
    return result;
}

SqliteDatabase::OpenResult SqliteDatabase::Connect(const std::filesystem::path& file,
                                                   const Store::Options& options, ValueMap& values,
                                                   bool readOnly, bool immutable) {
    Close();
    path = file;
    OpenResult result;
    auto fail = [&](int code, std::string reason) {
        // Read-only with the file and its folder writable: the file's own header says so (a write
        // version SQLite does not know), and no save would ever reach it.
        const bool readOnlyByHeader = !readOnly && (code & 0xff) == SQLITE_READONLY &&
                                      ::access(file.c_str(), W_OK) == 0 &&
                                      ::access(file.parent_path().c_str(), W_OK) == 0;
        result.status = IsUnreadable(code) || readOnlyByHeader ? OpenStatus::Unreadable : OpenStatus::Failed;
        result.reason = Explain(code, std::move(reason));
        Close();
        return result;
    };

    // A link in the database's place is never followed: what it points to is not ours to write.
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file.string();
    if (immutable) {
        name = "file:";
        for (const char c : file.string()) {
            if (c == '?' || c == '#' || c == '%') {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
                name += escaped;
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
    }
    int code = sqlite3_open_v2(name.c_str(), &db,
                               access | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    if (code != SQLITE_OK) {
        std::error_code ec;
        // Something at that path that SQLite cannot open at all (a folder, a device, a link) is in
        // the way like a broken file would be.
        const bool isLink = SaveFolder::IsLink(file);
        const bool inTheWay =
            isLink || (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec));
        std::string reason =
            isLink ? std::string("it") + SaveFolder::kLinkNotFollowed : Explain(code, LastError());
        Close();
        result.status = inTheWay ? OpenStatus::Unreadable : OpenStatus::Failed;
        result.reason = reason;
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    // Checked before anything is written, so a bad file is moved aside exactly as it was found.
    std::string error;
    std::string answer;
    if (!RunIntegrityCheck(db, answer, code)) {
        // Damage can make the check itself run out of memory (a page count no real file has).
        if ((code & 0xff) == SQLITE_NOMEM)
            return fail(SQLITE_CORRUPT, "its integrity check ran out of memory");
        return fail(code, LastError());
    }
    if (answer != "ok") {
        result.status = OpenStatus::Unreadable;
        result.reason = "integrity check: " + answer;
        Close();
        return result;
    }
    if (!ForeignSchema(db, answer, code)) return fail(code, LastError());
    if (!answer.empty()) {
        result.status = OpenStatus::Unreadable;
        result.reason = "not a progress database (it holds " + answer + ")";
        Close();
        return result;
    }

    if (readOnly) {
        values.clear();
        if (!HasTable(db, code)) {
            if (code != SQLITE_OK) return fail(code, LastError());
            result.status = OpenStatus::Ok;  // made, never saved into
            return result;
        }
        if (!LoadRows(values, code, error)) return fail(code, error);
        result.status = OpenStatus::Ok;
        return result;
    }

    const char* journal = options.durability == Store::Durability::Full
                              ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                              : "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;";
    if (!Exec(journal, error)) return fail(sqlite3_errcode(db), error);

    // No declared type on value: each row keeps the type it was written with.
    if (!Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;", error)) {
        return fail(sqlite3_errcode(db), error);
    }
    if (!Prepare("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", &upsert, error) ||
        !Prepare("DELETE FROM kv WHERE key = ?1", &erase, error) ||
        !Prepare("DELETE FROM kv", &eraseAll, error)) {
        return fail(sqlite3_errcode(db), error);
    }
    if (!LoadRows(values, code, error)) return fail(code, error);
    result.status = OpenStatus::Ok;
    return result;
}

bool SqliteDatabase::LoadRows(ValueMap& values, int& code, std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, value FROM kv", &select, error)) {
        code = sqlite3_errcode(db);
        return false;
    }
    values.clear();
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(select, 1);
                if (number >= INT32_MIN && number <= INT32_MAX) {
                    values.emplace(std::move(key), static_cast<int32_t>(number));
                }
                break;
            }
            case SQLITE_FLOAT:
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values.emplace(
                    std::move(key),
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
                break;
            }
            default:
                break;  // not written by us
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    code = SQLITE_OK;
    return true;
}

bool SqliteDatabase::Commit(bool clearFirst, const PendingMap& pending, std::string& error) {
    if (!db) {
        error = "database not open";
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE", error)) return false;

    auto run = [&](sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code == SQLITE_DONE) return true;
        error = Explain(sqlite3_extended_errcode(db), LastError());
        return false;
    };

    bool ok = !clearFirst || run(eraseAll);
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = it->first;
        if (!it->second) {
            sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(erase);
            continue;
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& value = *it->second;
        if (const auto* number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert, 2, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert, 2, static_cast<double>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        ok = run(upsert);
    }

    std::string commitError;
    if (ok && Exec("COMMIT", commitError)) return true;
    if (ok) error = commitError;
    if (!sqlite3_get_autocommit(db)) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
    }
    return false;
}

std::string SqliteDatabase::CheckIntegrity(const std::filesystem::path& file) {
    sqlite3* check = nullptr;
    if (sqlite3_open_v2(file.c_str(), &check, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string reason = check ? sqlite3_errmsg(check) : "out of memory";
        sqlite3_close_v2(check);
        return "cannot open: " + reason;
    }
    sqlite3_busy_timeout(check, 2000);
    std::string answer;
    int code = SQLITE_OK;
    if (!RunIntegrityCheck(check, answer, code))
        answer = std::string("cannot check: ") + sqlite3_errmsg(check);
    sqlite3_close_v2(check);
    return answer;
}

}  // namespace Engine::StoreDetail
