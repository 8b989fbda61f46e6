#pragma once
// The store's SQLite file: open with the integrity check, load, commit in one transaction.
#include <filesystem>
#include <string>

#include "engine/store/Store.h"
#include "engine/store/StoreValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::StoreDetail {

class SqliteDatabase {
public:
    enum class OpenStatus { Ok, Unreadable, Failed };
    struct OpenResult {
        OpenStatus status = OpenStatus::Failed;
        std::string reason;
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Unreadable: the file is not a sound database (move it aside). Failed: anything else,
    // such as a folder that cannot be written or a database held by another process.
    OpenResult Open(const std::filesystem::path& file, const Store::Options& options, ValueMap& values);
    // Reads a database this copy does not keep, and closes it again. An absent file, or one
    // without the table yet, holds no values. Unless `folderWritable`, nothing is made beside it.
    OpenResult Read(const std::filesystem::path& file, const Store::Options& options, ValueMap& values,
                    bool folderWritable);

    // One transaction: optionally empty the table, then apply every pending write.
    bool Commit(bool clearFirst, const PendingMap& pending, std::string& error);

    static std::string CheckIntegrity(const std::filesystem::path& file);

private:
    void Close();
    OpenResult Connect(const std::filesystem::path& file, const Store::Options& options, ValueMap& values,
                       bool readOnly, bool immutable = false);
    // Every row of kv into `values`; false with the failing code.
    bool LoadRows(ValueMap& values, int& code, std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** statement, std::string& error);
    std::string LastError() const;
    // SQLite's message, or what it means for the player where SQLite's is misleading.
    std::string Explain(int code, std::string message) const;

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
};

}  // namespace Engine::StoreDetail
