#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include "tests/engine/store/EnvGuard.h"
#include "tests/engine/store/TempDir.h"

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
    std::string Text() const {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file;
};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoreTest : public ::testing::Test {
protected:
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
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const auto* i = std::get_if<int32_t>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, -5), *i);
        EXPECT_EQ(store.GetString(entry.key, "fallback"), "fallback");
    }
    if (const auto* f = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(store.GetFloat(entry.key, -5.0f), *f);
        EXPECT_EQ(store.GetInt(entry.key, -5), -5);
    }
    if (const auto* s = std::get_if<std::string>(&entry.value)) {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), *s);
        EXPECT_EQ(store.GetInt(entry.key, -5), -5);
    }
}

TEST_F(StoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& entry : Entries()) Write(*store, entry);
        for (const auto& entry : Entries()) Expect(*store, entry);
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    for (const auto& entry : Entries()) Expect(*store, entry);
    EXPECT_FALSE(store->HasKey("never.written"));
    EXPECT_EQ(store->GetInt("never.written", 9), 9);
    EXPECT_EQ(Store::CheckIntegrity(File()), "ok");
    EXPECT_EQ(log.Text(), "");
}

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
    EXPECT_FALSE(OpenStore()->HasKey("a"));
}

TEST_F(StoreTest, FailedSaveKeepsItsWritesForTheNextSave) {
    Store::Options options;
    options.log = log.Get();
    options.busyTimeoutMs = 0;
    auto store = Store::Open(dir.path, options);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holding the write lock makes the save fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("kept", 2);
    store->SetInt("new", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Count(log.Text(), "could not save progress"), 1);
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("kept", 0), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("kept", 0), 2);
    EXPECT_EQ(reopened->GetInt("new", 0), 3);
}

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

TEST_F(StoreTest, RefusedWritesLeaveTheStoreUnchanged) {
    auto store = OpenStore();
    store->SetInt("kept", 5);
    EXPECT_FALSE(store->SetInt("", 1));
    EXPECT_FALSE(store->SetInt(std::string(Store::kMaxKeyBytes + 1, 'k'), 1));
    EXPECT_FALSE(store->SetInt(std::string("nul\0key", 7), 1));
    EXPECT_FALSE(store->SetFloat("kept", std::nanf("")));
    EXPECT_FALSE(store->SetString("kept", std::string(Store::kMaxStringBytes + 1, 's')));
    EXPECT_TRUE(store->SetInt(std::string(Store::kMaxKeyBytes, 'k'), 1));
    EXPECT_EQ(store->GetInt("kept", 0), 5);
    EXPECT_FALSE(store->HasKey(""));
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Damage that must be noticed: not a database at all, or a sound header over broken pages.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"garbage",
     [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc)
             << "this is not a database, just some text\n";
     }},
    {"broken pages",
     [](const std::filesystem::path& file) {
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(4096 + 8);  // inside the table's first page
         const std::string junk(512, '\xA5');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
};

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
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        damage.apply(file);
        const std::string damaged = ReadAll(file);

        auto store = open();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key.1"));
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());

        std::vector<std::filesystem::path> aside;
        for (const auto& item : std::filesystem::directory_iterator(folder.path)) {
            const std::string name = item.path().filename().string();
            if (name.rfind("progress.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos) {
                aside.push_back(item.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadAll(aside[0]) == damaged) << "the moved file differs from the damaged one";
        const std::string text = said.Text();
        EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
        EXPECT_NE(text.find(aside[0].string()), std::string::npos) << text;
        store.reset();
        EXPECT_EQ(open()->GetInt("fresh", 0), 1);
    }
}

TEST_F(StoreTest, UnwritableFolderKeepsProgressInMemoryAndSaysSoOnce) {
    // A folder under a regular file cannot be made, even by root.
    std::ofstream(dir.path / "plain-file") << "x";
    Store::Options options;
    options.log = log.Get();
    auto store = Store::Open(dir.path / "plain-file" / "velmora", options);
    EXPECT_FALSE(store->IsPersistent());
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
    const mode_t previous = umask(022);
    const auto nested = dir.path / "share" / "velmora";
    Store::Open(nested, Store::Options{.log = log.Get()});
    umask(previous);
    for (const auto& folder : {dir.path / "share", nested}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(std::filesystem::exists(nested / Store::kFileName));
}

TEST_F(StoreTest, InMemoryStoreNeverTouchesTheDisk) {
    auto store = Store::InMemory();
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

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
