/*
 * Runs Store against real SQLite files in temporary folders and checks what survives a restart, a
 * failed save, a damaged file, a second copy of the game and a folder that cannot be written.
 * Closing a store and opening the same folder again stands for a restart, so the order in which
 * stores are released matters in nearly every multi-store test. A store that cannot keep progress
 * still accepts writes and reports its saves as done, so the tests ask IsPersistent and then look
 * at the disk. Messages go to a Log, where the tests check their wording and that they are said
 * once.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include "engine/store/DatabaseLock.h"
#include "tests/engine/store/EnvGuard.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/FullDisk.h"

using Engine::Store;

namespace {

// Collects what the store says instead of printing it.
class Log {
public:
    Log() : file(std::tmpfile()) {}
    ~Log() { std::fclose(file); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    std::FILE* Get() const { return file; }
    // Flushes, then reads from the start to the end, which leaves the position at the end again.
    // It can therefore be called several times while a store goes on writing to the same file.
    std::string Text() const {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // The character is held in an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file;
};

// Starts each new search one character after the last hit, so overlapping matches count too: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives each test its own folder and log. Stores are local to the test bodies, so they are closed
// before the log they write to and the folder they use go away.
class StoreTest : public ::testing::Test {
protected:
    // Opens the same folder on each call. With an earlier store closed this is a restart; with one
    // still open it is a second copy of the game.
    std::unique_ptr<Store> OpenStore() {
        Store::Options options;
        options.log = log.Get();
        return Store::Open(dir.path, options);
    }
    std::filesystem::path File() const { return dir.path / Store::kFileName; }

    TempDir dir;
    Log log;
};

using Value = std::variant<int32_t, float, std::string>;
struct Entry {
    std::string key;
    Value value;
};

// Values at the edges of each type, and keys and texts that would break SQL put together by hand.
// The quoted key and its value come back whole only if they are bound as data and never read as
// part of a statement.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"values.score.best", 1234},
        {"values.min", std::numeric_limits<int32_t>::min()},
        {"values.max", std::numeric_limits<int32_t>::max()},
        {"zero", 0},
        {"ratio", 0.1f},
        {"negative.ratio", -1e-30f},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"text", std::string("hello")},
        {"empty.text", std::string("")},
        {"number.as.text", std::string("42")},
        {"unicode", std::string("\xe5\xa5\xbd \xc3\xa9t\xc3\xa9")},
        {"it's a \"quoted\" key'); DROP TABLE kv; --", std::string("x'); DELETE FROM kv; --")},
        {"key with\nnewline and % and ?1", 7},
    };
    return entries;
}

// A variant holds one alternative, so exactly one of the three setters runs. If none did, the flag
// would stay false and the check would fail.
void Write(Store& store, const Entry& entry) {
    bool written = false;
    if (const auto* i = std::get_if<int32_t>(&entry.value)) written = store.SetInt(entry.key, *i);
    if (const auto* f = std::get_if<float>(&entry.value)) written = store.SetFloat(entry.key, *f);
    if (const auto* s = std::get_if<std::string>(&entry.value)) written = store.SetString(entry.key, *s);
    EXPECT_TRUE(written) << entry.key;
}

// Reads back with the matching getter and checks the other getters see no value of theirs.
void Expect(const Store& store, const Entry& entry) {
    SCOPED_TRACE(entry.key);
    // An ASSERT in a helper leaves only the helper: the caller goes on with its next entry.
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const auto* i = std::get_if<int32_t>(&entry.value)) {
        // The fallback -5 is not among the entries, so getting it back can only mean that no value
        // was found.
        EXPECT_EQ(store.GetInt(entry.key, -5), *i);
        EXPECT_EQ(store.GetString(entry.key, "fallback"), "fallback");
    }
    if (const auto* f = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(store.GetFloat(entry.key, -5.0f), *f);
        EXPECT_EQ(store.GetInt(entry.key, -5), -5);
    }
    if (const auto* s = std::get_if<std::string>(&entry.value)) {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), *s);
        // Holds for the text "42" as well: a string that looks like a number is not converted.
        EXPECT_EQ(store.GetInt(entry.key, -5), -5);
    }
}

TEST_F(StoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& entry : Entries()) Write(*store, entry);
        // This first pass reads before any save, from the store's own memory. The same checks
        // after the reopen read what went through the file.
        for (const auto& entry : Entries()) Expect(*store, entry);
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    for (const auto& entry : Entries()) Expect(*store, entry);
    EXPECT_FALSE(store->HasKey("never.written"));
    EXPECT_EQ(store->GetInt("never.written", 9), 9);
    EXPECT_EQ(Store::CheckIntegrity(File()), "ok");
    // A run without trouble says nothing at all.
    EXPECT_EQ(log.Text(), "");
}

// Closing a store does not save. The first block commits a = 1, then changes a, adds b and deletes
// a without a save, so the next start must find a = 1 and no b.
TEST_F(StoreTest, OnlySavedWritesReachTheDisk) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->Save();
        store->SetInt("a", 2);
        store->SetInt("b", 3);
        store->DeleteKey("a");
        EXPECT_TRUE(store->HasPendingWrites());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_FALSE(store->HasKey("b"));
    store->DeleteKey("a");
    store->Save();
    // The store above is still open, so this one opens as a second copy, which reads the progress
    // as it stands on disk. The deleted key must be gone there and not just in the first store's
    // memory.
    EXPECT_FALSE(OpenStore()->HasKey("a"));
}

// Each save hands its pending entries on to the next writes: none may bring its old key or value.
TEST_F(StoreTest, SaveAfterSaveEachKeyHoldsItsLastValue) {
    {
        // Three saves in a row with fewer, shorter and differently typed entries. An entry reused
        // without being fully reset would show up as the tail of the 200 characters, an old type
        // or an old key.
        auto store = OpenStore();
        store->SetString("long.text", std::string(200, 'x'));
        store->SetInt("kind", 1);
        store->SetFloat("ratio", 0.5f);
        ASSERT_TRUE(store->Save());
        store->SetInt("coins", 40);                // a new key, after three were saved
        store->SetString("long.text", "short");    // the same key, shorter
        store->SetString("kind", "now a string");  // another type
        ASSERT_TRUE(store->Save());
        store->DeleteKey("ratio");
        store->SetInt("level", 7);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingWrites());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("long.text", ""), "short");
    EXPECT_EQ(store->GetString("kind", ""), "now a string");
    EXPECT_EQ(store->GetInt("coins", 0), 40);
    EXPECT_EQ(store->GetInt("level", 0), 7);
    EXPECT_FALSE(store->HasKey("ratio"));
    // The keys left are long.text, kind, coins and level. A fifth would be a leftover of an
    // earlier save.
    EXPECT_EQ(store->Entries().size(), 4u);
}

TEST_F(StoreTest, FailedSaveKeepsItsWritesForTheNextSave) {
    Store::Options options;
    options.log = log.Get();
    // No waiting for a lock, so the saves below fail at once instead of after the timeout.
    options.busyTimeoutMs = 0;
    auto store = Store::Open(dir.path, options);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holding the write lock makes the save fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything, so the rollback later leaves the data as the
    // store last saved it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("kept", 2);
    store->SetInt("new", 3);
    EXPECT_FALSE(store->Save());
    // A second failure in a row adds no second message, which the count on the next line relies
    // on.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Count(log.Text(), "could not save progress"), 1);
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("kept", 0), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());
    // Closes the store first, so the values below come from the file and not from the pending
    // writes it kept.
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("kept", 0), 2);
    EXPECT_EQ(reopened->GetInt("new", 0), 3);
}

// Clear acts on memory at once but reaches the file only with Save, like any other write. The
// first block drops an unsaved clear, so a is back at the next start; the second saves one
// together with a later write.
TEST_F(StoreTest, ClearForgetsAtOnceAndEmptiesTheFileAtSave) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetString("b", "two");
        store->Save();
        store->Clear();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetString("b", "none"), "none");
    }
    {
        auto store = OpenStore();  // the clear was never saved
        EXPECT_EQ(store->GetInt("a", 0), 1);
        store->Clear();
        store->SetInt("c", 3);  // a write after the clear survives it
        store->Save();
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c", 0), 3);
}

// Refused are an empty key, a key or text one byte too long, a key with a NUL in it and a float
// that is not a number. A key of exactly kMaxKeyBytes is accepted. The refused writes to "kept"
// must leave its old value of 5.
TEST_F(StoreTest, RefusedWritesLeaveTheStoreUnchanged) {
    auto store = OpenStore();
    store->SetInt("kept", 5);
    EXPECT_FALSE(store->SetInt("", 1));
    EXPECT_FALSE(store->SetInt(std::string(Store::kMaxKeyBytes + 1, 'k'), 1));
    // The length of 7 takes in the NUL and the three letters after it; without it the key would be
    // the valid "nul".
    EXPECT_FALSE(store->SetInt(std::string("nul\0key", 7), 1));
    EXPECT_FALSE(store->SetFloat("kept", std::nanf("")));
    EXPECT_FALSE(store->SetString("kept", std::string(Store::kMaxStringBytes + 1, 's')));
    EXPECT_TRUE(store->SetInt(std::string(Store::kMaxKeyBytes, 'k'), 1));
    EXPECT_EQ(store->GetInt("kept", 0), 5);
    EXPECT_FALSE(store->HasKey(""));
}

// Reads in binary, so damaged files compare byte for byte. A missing file gives an empty string,
// the same as an empty one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Errors are not reported here. The connection is closed before returning, so the store does not
// meet a lock when it opens the file next.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Damage that must be noticed: not a database at all, or a sound header over broken pages.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get all they
    // need from the path.
    void (*apply)(const std::filesystem::path& file);
};

// The damages differ in how far a reader gets before noticing: from a file with no SQLite header,
// through headers with impossible numbers, to a sound database that only fails on a write. The
// SQLite header is 100 bytes long, so a cut at 50 leaves half of it, while a cut at 4096 leaves
// one whole page of 4096 bytes and loses the table.
const Damage kDamages[] = {
    {"garbage",
     [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc)
             << "this is not a database, just some text\n";
     }},
    {"broken pages",
     [](const std::filesystem::path& file) {
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         // With pages of 4096 bytes this is offset 4104, eight bytes into the second page. The
         // first page, with the header and the schema, stays as it was, so the damage shows only
         // when the table itself is read.
         io.seekp(4096 + 8);  // inside the table's first page
         const std::string junk(512, '\xA5');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    {"a file format SQLite does not know",
     [](const std::filesystem::path& file) {
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(44);  // the header's schema format number, 1 to 4
         // The number is stored with its high byte first, so these four bytes read as 9.
         io.write("\0\0\0\x09", 4);
     }},
    {"a write version SQLite does not know",
     [](const std::filesystem::path& file) {
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(18);  // the header's write version: above 2, the file is read-only to SQLite
         io.write("\x03", 1);
     }},
    // Sound databases of another shape, where every save would fail.
    {"a kv of other columns",
     [](const std::filesystem::path& file) { Exec(file, "DROP TABLE kv; CREATE TABLE kv (a, b);"); }},
    {"a trigger refusing writes",
     [](const std::filesystem::path& file) {
         // Reading still works with this trigger in place; only an INSERT fails. A check that
         // merely reads the table would accept the file and each later save would be lost.
         Exec(file, "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;");
     }},
    // A copy or a disk that stopped part way.
    {"cut short in its header",
     [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 50); }},
    {"cut short after its first page",
     [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 4096); }},
};

// For each kind of damage: save progress, spoil the file, then open again. The store must set the
// file aside unchanged, say where it went and be able to keep new progress in a fresh database.
TEST_F(StoreTest, UnreadableDatabaseIsMovedAsideAndTheStoreStartsFresh) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir folder;
        Log said;
        auto open = [&] { return Store::Open(folder.path, Store::Options{.log = said.Get()}); };
        const auto file = folder.path / Store::kFileName;
        {
            auto store = open();
            for (int i = 0; i < 50; ++i) store->SetString("key." + std::to_string(i), std::string(60, 'v'));
            store->Save();
        }
        {
            // Fold the WAL into the file so the damage lands on real pages.
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // Leaving WAL mode works only while no other connection is open, which is why the
            // store was closed in the block above. Afterwards all the data is in the one file that
            // gets damaged.
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        damage.apply(file);
        // Taken before the store sees the file, to compare with the one it moves aside.
        const std::string damaged = ReadAll(file);

        auto store = open();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key.1"));
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());

        std::vector<std::filesystem::path> aside;
        for (const auto& item : std::filesystem::directory_iterator(folder.path)) {
            const std::string name = item.path().filename().string();
            // rfind with position 0 tests for a prefix. A -wal moved along with the database is
            // left out, so one damaged save counts as one file.
            if (name.rfind("progress.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos) {
                aside.push_back(item.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print both binary files.
        EXPECT_TRUE(ReadAll(aside[0]) == damaged) << "the moved file differs from the damaged one";
        const std::string text = said.Text();
        EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
        EXPECT_NE(text.find(aside[0].string()), std::string::npos) << text;
        // The store must be closed before the reopen, so that the value is read from the fresh
        // database by the copy that now keeps it.
        store.reset();
        EXPECT_EQ(open()->GetInt("fresh", 0), 1);
    }
}

// Unlike the loop in the test above, this lists the companions of a moved database too. The names
// are sorted because a folder is read in no fixed order.
std::vector<std::string> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.rfind("progress.db.broken-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Tells whether a path still names the same file, which equal contents would not show. A missing
// file gives 0, so a test that compares two numbers should also know that the file was there.
ino_t Inode(const std::filesystem::path& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Gives -1 when there is no such row, and also when the statement could not be prepared: SQLite
// refuses to step a null statement and finalizing one does nothing.
int32_t ReadBest(sqlite3* db) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'best'", -1, &select, nullptr);
    const int32_t best = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
    sqlite3_finalize(select);
    return best;
}

// Two copies start on a damaged file. The other copy wins: it moves the file aside and saves into
// a new database, which it keeps open, all between this copy's check and its move.
TEST_F(StoreTest, ACopyThatLosesTheRaceOpensTheGoodDatabaseAndLeavesItAlone) {
    // Two pages' worth of one repeated byte, with no SQLite header, so the store finds the file
    // unreadable and comes to the point where the hook runs.
    std::ofstream(File(), std::ios::binary) << std::string(8192, '\x5a');
    sqlite3* other = nullptr;
    ino_t otherWal = 0;
    ino_t otherShm = 0;
    Store::Options options;
    options.log = log.Get();
    // The hook plays the whole part of the other copy. That copy is a bare SQLite connection which
    // takes none of the store's own locks, so this store may still keep the progress.
    options.beforeMoveAside = [&] {
        std::filesystem::rename(File(), dir.path / "progress.db.broken-other");
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(other,
                         "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) "
                         "WITHOUT ROWID; INSERT INTO kv VALUES ('best', 4242);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Read while the connection is open, since SQLite removes the -wal and -shm when the last
        // connection closes cleanly.
        otherWal = Inode(File().string() + "-wal");
        otherShm = Inode(File().string() + "-shm");
    };
    auto store = Store::Open(dir.path, options);
    // Shows that the hook ran; without it the checks below would say nothing about the race.
    ASSERT_NE(other, nullptr);

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("best", 0), 4242);
    // The only file set aside is the one the hook renamed, so this store looked again and moved
    // nothing.
    EXPECT_EQ(MovedAside(dir.path), std::vector<std::string>{"progress.db.broken-other"});
    // Without this, two missing files would compare as equal below, both being 0.
    EXPECT_NE(otherWal, 0u);
    EXPECT_EQ(Inode(File().string() + "-wal"), otherWal) << "the other copy's WAL was touched";
    EXPECT_EQ(Inode(File().string() + "-shm"), otherShm) << "the other copy's shared memory was touched";
    // Read through the connection opened in the hook, so it shows that this copy still has a
    // working database and was not left with one that had been moved away.
    EXPECT_EQ(ReadBest(other), 4242);
    store->SetInt("best", 5000);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadBest(other), 5000) << "both copies write to one database";
    EXPECT_EQ(log.Text().find("could not be read"), std::string::npos) << log.Text();
    sqlite3_close(other);
}

// Two stores on one damaged file: the one that starts while the other is moving it aside plays in
// memory and never writes to the database the first one made, even once it is free.
TEST_F(StoreTest, ACopyStartingWhileAnotherRepairsTheSaveKeepsOffIt) {
    std::ofstream(File(), std::ios::binary) << std::string(8192, '\x5a');
    std::unique_ptr<Store> second;
    Log secondLog;
    Store::Options options;
    options.log = log.Get();
    options.beforeMoveAside = [&] {
        // Runs inside the first store's Open, which cannot go on until this returns. The timeout
        // of 0 keeps the second store from waiting for something that cannot happen.
        second = Store::Open(dir.path, Store::Options{.log = secondLog.Get(), .busyTimeoutMs = 0});
    };
    auto first = Store::Open(dir.path, options);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsPersistent());
    second->SetInt("second", 2);

    first->SetInt("best", 4242);
    ASSERT_TRUE(first->Save());
    // The save is reported as done although it goes nowhere: a store in memory has nothing to fail
    // at.
    EXPECT_TRUE(second->Save());
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(second->GetInt("best", 0), 0) << "a database it did not read at the start is never read";
    EXPECT_EQ(MovedAside(dir.path).size(), 1u);
    // Both are closed before the reopen, so the new store keeps the progress itself and shows what
    // is on disk.
    first.reset();
    second.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("best", 0), 4242);
    EXPECT_FALSE(reopened->HasKey("second"));
    EXPECT_EQ(Count(secondLog.Text(), "another copy of the game is using " + File().string() +
                                          "; progress will not be kept this session."),
              1)
        << secondLog.Text();
}

// The database another copy has open turns unreadable: it stays where it is, with its -wal and
// -shm, and this copy plays in memory, leaving it alone even once that copy is gone.
TEST_F(StoreTest, ADamagedDatabaseAnotherCopyHasOpenIsLeftAloneForTheSession) {
    // Stays open for most of the test: it is the other copy that has the database in use while the
    // second one starts.
    auto first = OpenStore();
    first->SetInt("first", 1);
    ASSERT_TRUE(first->Save());
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // Moves the saved pages from the WAL into the database file and empties the WAL before the
        // header is damaged.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::fstream io(File(), std::ios::binary | std::ios::in | std::ios::out);
        // Overwrites the 16 bytes at the start of the file by which SQLite knows its own format,
        // hence the "file is not a database" in the message expected below.
        io.write("damaged header!!", 16);
    }
    // Noted after the damage and before the second store opens, so any difference later is that
    // store's doing.
    const ino_t files[] = {Inode(File()), Inode(File().string() + "-wal"), Inode(File().string() + "-shm")};

    auto second = OpenStore();
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(
        Count(log.Text(), "another copy of the game has " + File().string() +
                              " open, and its progress cannot be read (file is not a database); progress "
                              "will not be kept this session."),
        1)
        << log.Text();
    EXPECT_TRUE(MovedAside(dir.path).empty());
    second->SetInt("second", 2);
    EXPECT_TRUE(second->Save());
    // A save in memory still counts as one: nothing is left waiting for a database that will not
    // come.
    EXPECT_FALSE(second->HasPendingWrites());
    const ino_t after[] = {Inode(File()), Inode(File().string() + "-wal"), Inode(File().string() + "-shm")};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], files[i]) << "file " << i << " was touched";

    first.reset();
    // Read only after the first store has closed, as closing may itself change the file. From here
    // on just the second store could write to it.
    const std::string left = ReadAll(File());
    second->SetInt("second", 3);
    EXPECT_TRUE(second->Save());
    EXPECT_FALSE(second->IsPersistent());
    second.reset();
    EXPECT_EQ(ReadAll(File()), left) << "written once the other copy was gone";
    EXPECT_TRUE(MovedAside(dir.path).empty());
    // This start finds nobody else on the folder. Whatever it does with the damaged file, the
    // second store's value must not turn up.
    EXPECT_FALSE(OpenStore()->HasKey("second"));
}

// Another copy holds the gate past the timeout over a save with progress in it. The game reads
// its progress once at the start, so this copy plays from fresh values: writing them later would
// put a fresh start over what the player had.
TEST_F(StoreTest, ACopyThatCouldNotReadTheSaveAtStartNeverWritesOverIt) {
    {
        auto store = OpenStore();
        store->SetInt("coins", 500);
        ASSERT_TRUE(store->Save());
    }
    // Uses the store's own lock class directly, to hold the gate without opening a database.
    Engine::StoreDetail::DatabaseLock other;
    std::string reason;
    ASSERT_TRUE(other.Open(dir.path, reason)) << reason;
    ASSERT_TRUE(other.EnterGate(0));
    // Waits 50 ms for a gate that stays closed, then gives up without having read the 500 coins.
    auto second = Store::Open(dir.path, Store::Options{.log = log.Get(), .busyTimeoutMs = 50});
    // Opened again before the saves below, so that nothing but the store's own rule keeps them off
    // the disk.
    other.LeaveGate();
    EXPECT_FALSE(second->IsPersistent());
    // The missing value reads as the fallback, not as the 500 that are in the file.
    EXPECT_EQ(second->GetInt("coins", 0), 0);
    second->SetInt("coins", 10);  // a fresh start plus this session's earnings
    EXPECT_TRUE(second->Save());
    // A second save, because a store that tried the database again later could pass the first one
    // and still write here.
    EXPECT_TRUE(second->Save());
    EXPECT_EQ(second->GetInt("coins", 0), 10) << "the session plays on in memory";
    EXPECT_FALSE(second->IsPersistent());
    second.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins", 0), 500);
    EXPECT_EQ(Count(log.Text(), "velmora: another copy of the game is using " + File().string() +
                                    "; progress will not be kept this session.\n"),
              1)
        << log.Text();
}

// Local time to the second, as eight digits, a dash and six digits. That is 15 characters, well
// within the buffer.
std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Fills the names the store would choose just before it moves the damaged file. It has to find a
// free name and must leave the four files already there as they are.
TEST_F(StoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    std::ofstream(File(), std::ios::binary) << "damaged";
    std::vector<std::filesystem::path> earlier;
    Store::Options options;
    options.log = log.Get();
    options.beforeMoveAside = [&] {
        const std::time_t now = std::time(nullptr);
        // The next second is covered too, in case the clock moves on between this hook and the
        // move. For each second both the plain name and the one ending in -2 are taken.
        for (std::time_t when : {now, now + 1}) {
            earlier.push_back(File().string() + ".broken-" + Stamp(when));
            std::ofstream(earlier.back(), std::ios::binary) << "earlier";
            std::ofstream(earlier.back().string() + "-2", std::ios::binary) << "earlier";
        }
    };
    auto store = Store::Open(dir.path, options);
    EXPECT_TRUE(store->IsPersistent());
    for (const auto& file : earlier) {
        EXPECT_EQ(ReadAll(file), "earlier") << file;
        EXPECT_EQ(ReadAll(file.string() + "-2"), "earlier") << file;
    }
    int damaged = 0;
    // The comparison adds 1 for each moved file that holds the damaged text, so the sum shows that
    // it was kept once and under a name of its own.
    for (const auto& name : MovedAside(dir.path)) damaged += ReadAll(dir.path / name) == "damaged";
    EXPECT_EQ(damaged, 1);
}

// Follows a whole session without a disk: writes, reads, saves and a clear all work as usual, and
// one message covers them all.
TEST_F(StoreTest, UnwritableFolderKeepsProgressInMemoryAndSaysSoOnce) {
    // A folder under a regular file cannot be made, even by root.
    std::ofstream(dir.path / "plain-file") << "x";
    Store::Options options;
    options.log = log.Get();
    auto store = Store::Open(dir.path / "plain-file" / "velmora", options);
    EXPECT_FALSE(store->IsPersistent());
    // An empty path is how a store without a database answers.
    EXPECT_TRUE(store->DatabasePath().empty());
    EXPECT_TRUE(store->SetInt("a", 4));
    EXPECT_EQ(store->GetInt("a", 0), 4);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Save());
    store->Clear();
    EXPECT_FALSE(store->HasKey("a"));
    const std::string said = log.Text();
    EXPECT_EQ(Count(said, "progress will not be kept"), 1) << said;
    EXPECT_NE(said.find("plain-file"), std::string::npos) << said;
}

TEST_F(StoreTest, NewSaveFoldersArePrivate) {
    // With this umask a folder made with the usual mode would come out as 0755, so 0700 below can
    // only come from the store asking for it.
    const mode_t previous = umask(022);
    const auto nested = dir.path / "share" / "velmora";
    // The store is a temporary and closes at once; only the folders and the file it made are of
    // interest.
    Store::Open(nested, Store::Options{.log = log.Get()});
    umask(previous);
    // Both levels were made by the store, so the parent must be as private as the save folder
    // itself.
    for (const auto& folder : {dir.path / "share", nested}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(std::filesystem::exists(nested / Store::kFileName));
}

// Whatever the umask and the folder's mode, and over an older file that others could read.
TEST_F(StoreTest, EveryFileTheStoreWritesIsPrivate) {
    struct Case {
        mode_t umask;
        bool olderOpenFile;
    };
    // A umask of 0 takes nothing away, so too wide a mode would show. 0277 takes the owner's write
    // bit as well: a file made with 0600 comes out as 0400, so the store has to set the mode
    // itself to end up with 0600.
    for (const Case c : {Case{0, false}, Case{022, false}, Case{0, true}, Case{0277, false}}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " older " << c.olderOpenFile);
        TempDir folder;
        // Others may enter this folder, so the modes of the files alone keep them from reading the
        // progress.
        ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
        const auto file = folder.path / Store::kFileName;
        if (c.olderOpenFile) {
            std::ofstream(file) << "";
            chmod(file.c_str(), 0644);
        }
        const mode_t previous = umask(c.umask);
        auto store = Store::Open(folder.path, Store::Options{.log = log.Get()});
        store->SetString("name", "player");
        EXPECT_TRUE(store->Save());
        // The umask belongs to the whole process, so it is put back before the checks. The store
        // stays open, as the -wal and -shm files would be gone after it closed.
        umask(previous);
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder.path)) {
            struct stat info {};
            ASSERT_EQ(stat(item.path().c_str(), &info), 0);
            // The mask 07777 also covers the set-id and sticky bits, not just the permissions.
            EXPECT_EQ(info.st_mode & 07777, 0600u) << item.path();
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"progress.db", "progress.db-shm", "progress.db-wal",
                                                   "progress.lock"}));
    }
}

using Support::FullDisk;

// The disk fills up at three moments: while a new save is made, while an existing one is opened,
// and during a save. The player must be told of the full disk and the folder in each case, and not
// be shown SQLite's general I/O error.
TEST_F(StoreTest, AFullDiskIsSaidToBeFullAndWhere) {
    enum class When { OpenNew, OpenExisting, Save };
    for (When when : {When::OpenNew, When::OpenExisting, When::Save}) {
        SCOPED_TRACE(static_cast<int>(when));
        TempDir folder;
        Log said;
        auto open = [&] { return Store::Open(folder.path, Store::Options{.log = said.Get()}); };
        if (when == When::OpenExisting) {
            auto store = open();
            store->SetInt("best", 1);
            ASSERT_TRUE(store->Save());
        }
        // Opened ahead only for the save case, while there is still space. In the other two the
        // null pointer sends the block below to open the store on the full disk.
        std::unique_ptr<Store> store = when == When::Save ? open() : nullptr;
        {
            FullDisk full;
            if (store) {
                store->SetInt("best", 2);
                EXPECT_FALSE(store->Save());
            } else {
                store = open();
                EXPECT_FALSE(store->IsPersistent());
            }
        }
        const std::string text = said.Text();
        EXPECT_NE(text.find("the disk is full: no space left in " + folder.path.string()), std::string::npos)
            << text;
        EXPECT_EQ(text.find("disk I/O error"), std::string::npos) << text;
    }
}

// Every file in a folder with a hash of its bytes, to see that nothing there changed.
std::vector<std::pair<std::string, std::string>> Contents(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    // A link is recorded by where it points and not by the bytes behind it, so replacing a file
    // with a link to equal contents would show.
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files.emplace_back(item.path().filename().string(),
                           item.is_symlink()
                               ? "-> " + std::filesystem::read_symlink(item.path()).string()
                               : std::to_string(std::hash<std::string>{}(ReadAll(item.path()))));
    // The order in which a folder is listed can change from one call to the next; sorted lists can
    // be compared directly.
    std::sort(files.begin(), files.end());
    return files;
}

// A second copy on a folder another copy keeps reads the progress as it stands, says so once and
// keeps nothing; the first copy's saves are all that reach the disk. Once the first is gone, or
// killed, the next copy keeps the progress again.
TEST_F(StoreTest, OneCopyAtATimeKeepsTheProgressAndASecondShowsItAsItStands) {
    auto first = OpenStore();
    ASSERT_TRUE(first->IsPersistent());
    first->SetInt("coins", 500);
    ASSERT_TRUE(first->Save());

    Log secondLog;
    auto second = Store::Open(dir.path, Store::Options{.log = secondLog.Get()});
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(second->GetInt("coins", 0), 500) << "the progress is shown as it stands";
    // From here the two copies differ: the second has 9999 in memory, while the first goes on from
    // 500 to 700 on disk. Neither of the second copy's saves may change that.
    second->SetInt("coins", 9999);
    second->SetInt("second.only", 1);
    EXPECT_TRUE(second->Save());
    first->SetInt("coins", 700);
    ASSERT_TRUE(first->Save());
    EXPECT_TRUE(second->Save());
    EXPECT_EQ(second->GetInt("coins", 0), 9999) << "the second copy plays on in memory";
    second.reset();
    first.reset();
    EXPECT_EQ(Count(secondLog.Text(), "velmora: another copy of the game has " + File().string() +
                                          " open; its progress is shown as it stands and will not be kept "
                                          "this session.\n"),
              1)
        << secondLog.Text();
    EXPECT_EQ(secondLog.Text().find("could not"), std::string::npos) << secondLog.Text();
    // The first copy has nothing to say about the second: it lost nothing.
    EXPECT_EQ(log.Text(), "");

    auto next = OpenStore();
    EXPECT_TRUE(next->IsPersistent()) << "the first copy gone, the next one keeps the progress";
    EXPECT_EQ(next->GetInt("coins", 0), 700);
    EXPECT_FALSE(next->HasKey("second.only"));
    // Closed before the fork, because a SQLite connection must not be carried into a child
    // process, and so that the child can be the one to keep the progress.
    next.reset();

    // A copy killed while it keeps the progress holds nothing after.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto kept = Store::Open(dir.path, Store::Options{.log = nullptr});
        const char held = kept->IsPersistent() ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // The child must not return into the test run, so it waits here, its store open, until it
        // is killed.
        for (;;) pause();
    }
    char held = 0;
    // Blocks until the child has opened its store; without it the parent could get to the folder
    // first.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(Store::Open(dir.path, Store::Options{.log = nullptr})->IsPersistent())
        << "the child keeps it";
    // SIGKILL lets no destructor run, so the hold on the folder has to end with the process
    // itself.
    kill(child, SIGKILL);
    // Waits until the child is really gone; opening the folder sooner could still find it held.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(OpenStore()->IsPersistent()) << "a killed copy still keeps the progress";
}

// A folder, or a database, this copy cannot write (root writes past permission bits, so the
// store's probe stands in for a read-only disk): the progress is read, shown and never written.
TEST_F(StoreTest, AFolderThatCannotBeWrittenIsReadAndNothingIsWrittenThere) {
    struct Case {
        const char* what;
        bool folderWritable;
        bool fileWritable;
        std::string said;
    };
    // The two rows differ in which probe answers no, and so in whether the message names the
    // folder or the database file.
    const Case cases[] = {
        {"folder", false, true, "the save folder " + dir.path.string() + " cannot be written"},
        {"database", true, false, File().string() + " cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto store = OpenStore();
            store->SetInt("coins", 500);
            store->SetString("name", "player");
            ASSERT_TRUE(store->Save());
        }
        // Taken once the store has closed, so its temporary files are not part of the picture.
        const auto before = Contents(dir.path);
        Log said;
        Store::Options options{.log = said.Get()};
        // Answers for the folder and the database from the row under test and says yes to any
        // other path.
        options.canWrite = [&](const std::filesystem::path& path) {
            return path == dir.path ? c.folderWritable : path == File() ? c.fileWritable : true;
        };
        auto store = Store::Open(dir.path, options);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("coins", 0), 500);
        EXPECT_EQ(store->GetString("name", ""), "player");
        store->SetInt("coins", 600);
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(store->Save());
        store.reset();
        // Compares names as well as contents, so even a -wal or -shm left behind by reading would
        // fail.
        EXPECT_EQ(Contents(dir.path), before) << "written to a folder that cannot be written";
        EXPECT_EQ(Count(said.Text(), "velmora: " + c.said +
                                         "; its progress is shown as it stands and will not be kept this "
                                         "session.\n"),
                  1)
            << said.Text();
    }
}

// A link in the place of one of the folder's files is never followed: what it points to stays as
// it was (an empty file there once became a database). The database's own are moved aside like
// a damaged file and the game starts a fresh save; a linked lock file keeps this copy off.
TEST_F(StoreTest, SymbolicLinksInTheSaveFolderAreNeverFollowed) {
    struct Case {
        const char* link;
        bool persistent;
        std::string said;
        bool linkKept = true;  // moved aside or left where it was; a -shm link is only removed
    };
    const Case cases[] = {
        {"progress.db", true,
         "could not be read (it is a symbolic link, which the game does not follow); it was moved to"},
        {"progress.db-wal", true,
         "-wal is a symbolic link, which the game does not follow); it was moved to"},
        {"progress.db-shm", true, "-shm is a symbolic link, which the game does not follow); it was moved to",
         false},
        {"progress.lock", false,
         "progress.lock is a symbolic link, which the game does not follow; its progress is shown as it "
         "stands"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The target of the link lies in a folder of its own, so the store could only reach it
        // through the link.
        TempDir folder, outside;
        {
            auto store = Store::Open(folder.path, Store::Options{.log = nullptr});
            store->SetInt("coins", 500);
            ASSERT_TRUE(store->Save());
        }
        const auto target = outside.path / "target";
        std::ofstream(target) << "";
        // A clean close usually takes the -wal and -shm away already; removing a file that is not
        // there is no error.
        std::filesystem::remove(folder.path / c.link);
        std::filesystem::create_symlink(target, folder.path / c.link);
        Log said;
        auto store = Store::Open(folder.path, Store::Options{.log = said.Get()});
        EXPECT_EQ(store->IsPersistent(), c.persistent);
        if (!c.persistent) {
            EXPECT_EQ(store->GetInt("coins", 0), 500) << "the progress is shown";
        }
        store->SetInt("played", 1);
        EXPECT_TRUE(store->Save());
        store.reset();
        // The target started out empty, and SQLite takes an empty file for a new database, so a
        // followed link would leave bytes here.
        EXPECT_EQ(ReadAll(target), "") << "written through the link";
        EXPECT_EQ(Count(said.Text(), c.said), 1) << said.Text();
        // The link is kept (moved aside or where it was), and nothing saved before is lost.
        int links = 0;
        // Looks for links by their target, not by their name, as a link moved aside has a new one.
        for (const auto& item : std::filesystem::directory_iterator(folder.path))
            links += item.is_symlink() && std::filesystem::read_symlink(item.path()) == target;
        EXPECT_EQ(links, c.linkKept ? 1 : 0);
        // Something is moved aside exactly when the store goes on to keep progress. With the lock
        // file linked, nothing may be moved.
        EXPECT_EQ(MovedAside(folder.path).empty(), !c.persistent);
        // A fresh database holds the value written above. Behind a linked lock file it was only
        // ever in memory, so the next start reads 0.
        EXPECT_EQ(Store::Open(folder.path, Store::Options{.log = nullptr})->GetInt("played", 0),
                  c.persistent ? 1 : 0);
    }
}

// A store made this way is never persistent, yet a save succeeds and leaves no writes pending, so
// callers need no special case for it.
TEST_F(StoreTest, InMemoryStoreNeverTouchesTheDisk) {
    auto store = Store::InMemory();
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

// The override wins over XDG_DATA_HOME and is used as it stands, without a velmora folder added.
// An empty variable counts as unset, and a relative XDG path is passed over in favour of HOME.
TEST(StoreDefaultSaveDir, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* override;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/home/player/.local/share/velmora"},
        {"", "", "/home/player/.local/share/velmora"},
        {nullptr, "/data/xdg", "/data/xdg/velmora"},
        {nullptr, "relative/xdg", "/home/player/.local/share/velmora"},
        {"/saves/here", "/data/xdg", "/saves/here"},
    };
    EnvGuard guard({"VELMORA_SAVE_DIR", "XDG_DATA_HOME", "HOME"});
    setenv("HOME", "/home/player", 1);
    // A null is unset and not set to an empty text, so the two are tested apart even though they
    // lead to the same folder.
    for (const auto& c : cases) {
        if (c.override)
            setenv("VELMORA_SAVE_DIR", c.override, 1);
        else
            unsetenv("VELMORA_SAVE_DIR");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Store::DefaultSaveDir(), c.expected)
            << (c.override ? c.override : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

}  // namespace
