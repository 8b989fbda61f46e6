// A save the store cannot use as it is: it says so once, keeps playing, and loses none of the
// progress already saved. (Garbage, broken and truncated files, a folder under a file and the
// ENOSPC message: StoreTest.)
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/store/Store.h"
#include "tests/engine/store/EnvGuard.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/FullDisk.h"

using Engine::Store;

namespace {

const auto Text = Support::FileText;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder holding saved progress (best = 30), closed.
void SaveProgress(const std::filesystem::path& folder) {
    auto store = Store::Open(folder, Store::Options{.log = nullptr});
    store->SetInt("best", 30);
    store->SetString("name", "player");
    ASSERT_TRUE(store->Save());
}

// What a later start reads from the folder, as a plain store would.
int32_t SavedBest(const std::filesystem::path& folder) {
    return Store::Open(folder, Store::Options{.log = nullptr})->GetInt("best", -1);
}

// Runs `body` as a user the folder's permissions apply to: as root (whom they do not stop) in
// a child process turned into nobody, otherwise here. What the store said comes back.
struct Outcome {
    bool persistent = false;
    std::string said;
    int32_t best = -1;  // the best score the start read
};
Outcome AsAPlayer(const std::function<Outcome(std::FILE* log)>& body) {
    std::FILE* log = std::tmpfile();
    Outcome outcome;
    if (geteuid() != 0) {
        outcome = body(log);
    } else {
        int answer[2];
        EXPECT_EQ(pipe(answer), 0);
        const pid_t child = fork();
        if (child == 0) {
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            if (!dropped) _exit(3);
            const Outcome got = body(log);
            const int32_t sent[2] = {got.persistent ? 1 : 0, got.best};
            _exit(write(answer[1], sent, sizeof sent) == sizeof sent ? 0 : 4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become nobody";
        int32_t got[2] = {0, -1};
        if (read(answer[0], got, sizeof got) != sizeof got) got[1] = -1;
        close(answer[0]);
        close(answer[1]);
        outcome.persistent = got[0] == 1;
        outcome.best = got[1];
        outcome.said = Text(log);
    }
    std::fclose(log);
    return outcome;
}

// Every new SQLite connection in this process is limited to the pages its file has (or one,
// for a new file): the database really fills up, as on a full disk, until Lift().
class FillingDisk {
public:
    FillingDisk() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
    ~FillingDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

    // Space again on the connection that was limited last.
    static void Lift() {
        sqlite3_exec(limited, "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    }

private:
    static int Limit(sqlite3* db, char**, const void*) {
        limited = db;
        return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);  // at least its size
    }
    static inline sqlite3* limited = nullptr;
};

struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& folder)> spoil;  // over a folder with progress
    // Opens the store as the game would and plays: the outcome of the start.
    std::function<Outcome(const std::filesystem::path& folder, std::FILE* log)> play;
    bool persistent;
    std::string said;  // a part of what the store says; empty: it says nothing
};

Outcome OpenAndPlay(const std::filesystem::path& folder, std::FILE* log) {
    auto store = Store::Open(folder, Store::Options{.log = log, .busyTimeoutMs = 100});
    store->SetInt("played", 1);
    store->Save();
    store->Save();  // a second save says nothing new
    return {store->IsPersistent(), Text(log), store->GetInt("best", -1)};
}

TEST(BadSave, AProgressFileThatCannotBeUsedAsItIsLosesNothing) {
    sqlite3* other = nullptr;
    const Case cases[] = {
        // The store makes an empty file itself before SQLite first writes it: a new save.
        {"empty",
         [](const auto& folder) {
             std::filesystem::remove(folder / "progress.db-wal");
             std::filesystem::resize_file(folder / Store::kFileName, 0);
         },
         OpenAndPlay, true, ""},
        {"locked by another program",
         [&](const auto& folder) {
             sqlite3_open((folder / Store::kFileName).c_str(), &other);
             sqlite3_exec(other,
                          "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = value",
                          nullptr, nullptr, nullptr);
         },
         OpenAndPlay, false, "(database is locked); progress will not be kept this session."},
        // The game once run as another user (with sudo) left its files that user's.
        {"another user's",
         [](const auto& folder) {
             chmod(folder.c_str(), 0777);
             if (geteuid() == 0) return;  // nobody cannot read root's 0600 files
             for (const char* name : {Store::kFileName, "progress.lock"}) chmod((folder / name).c_str(), 0);
         },
         [](const auto& folder, std::FILE*) {
             return AsAPlayer([&](std::FILE* log) { return OpenAndPlay(folder, log); });
         },
         false,
         "progress.db cannot be written, and its progress cannot be read (unable to open database file); "
         "progress will not be kept this session."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SaveProgress(dir.path);
        c.spoil(dir.path);
        std::FILE* log = std::tmpfile();
        const Outcome got = c.play(dir.path, log);
        std::fclose(log);
        EXPECT_EQ(got.persistent, c.persistent);
        if (c.said.empty()) {
            EXPECT_EQ(got.said, "");
        } else {
            EXPECT_EQ(Count(got.said, c.said), 1) << got.said;
            EXPECT_NE(got.said.find(dir.path.string()), std::string::npos) << got.said;
        }
        sqlite3_close(other);
        other = nullptr;
        for (const char* name : {Store::kFileName, "progress.lock"}) chmod((dir.path / name).c_str(), 0600);
        for (const auto& name : Names(dir.path)) EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
        // Nothing saved before is lost: what was there is read again (an empty file held nothing).
        EXPECT_EQ(SavedBest(dir.path), std::string(c.what) == "empty" ? -1 : 30);
    }
}

TEST(BadSave, ASaveFolderThatCannotBeWrittenOrFillsUpLosesNothing) {
    struct FolderCase {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path& folder)> spoil;  // the folder to use
        bool persistent;
        std::string said;
        int32_t best = -1;  // what the start read
    };
    const FolderCase cases[] = {
        {"a file where the folder should be",
         [](const auto& folder) {
             chmod(folder.c_str(), 0755);
             std::ofstream(folder / "file") << "not a folder";
             return folder / "file";
         },
         false, "file is not a folder; progress will not be kept this session."},
        // The player's own progress on a disk or in a folder they may not write: it is read all
        // the same (as root, the folder and its files are given to nobody, who plays).
        {"a folder the player cannot write",
         [](const auto& folder) {
             if (geteuid() == 0) {
                 EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
                 for (const auto& name : Names(folder))
                     EXPECT_EQ(chown((folder / name).c_str(), 65534, 65534), 0);
             }
             chmod(folder.c_str(), 0555);
             return folder;
         },
         false, " cannot be written; its progress is shown as it stands and will not be kept this session.",
         30},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SaveProgress(dir.path);
        const auto before = Names(dir.path);
        const auto use = c.spoil(dir.path);
        const Outcome got = AsAPlayer([&](std::FILE* log) { return OpenAndPlay(use, log); });
        EXPECT_EQ(got.persistent, c.persistent);
        EXPECT_EQ(Count(got.said, c.said), 1) << got.said;
        EXPECT_EQ(got.best, c.best);
        chmod(dir.path.c_str(), 0700);
        if (std::filesystem::is_directory(use)) {
            EXPECT_EQ(Names(use), before);
        }
        EXPECT_EQ(SavedBest(dir.path), 30);
    }
    // Full during a save: each save that fails keeps its writes, the game plays on, and the first
    // save after space is found writes them all. Full before a new save has any room: said so.
    enum class Full { ForANewSave, DuringASave };
    for (const Full full : {Full::ForANewSave, Full::DuringASave}) {
        SCOPED_TRACE(full == Full::DuringASave ? "during a save" : "for a new save");
        TempDir dir;
        if (full == Full::DuringASave) SaveProgress(dir.path);
        std::FILE* log = std::tmpfile();
        std::unique_ptr<Store> store;
        {
            FillingDisk disk;
            store = Store::Open(dir.path, Store::Options{.log = log});
        }
        const std::string folder = dir.path.string();
        if (full == Full::ForANewSave) {
            // Nothing could be written at all: no file to lay the session over later.
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_EQ(Count(Text(log), "(the disk is full: no space left in " + folder +
                                           "); progress will not be kept this session."),
                      1)
                << Text(log);
            std::fclose(log);
            continue;
        }
        ASSERT_TRUE(store->IsPersistent());
        for (int i = 0; i < 200; ++i) store->SetString("played." + std::to_string(i), std::string(1000, 'p'));
        store->SetInt("best", 31);
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->HasPendingWrites());
        EXPECT_EQ(store->GetInt("best", 0), 31) << "the game plays on with what it has";
        EXPECT_EQ(Count(Text(log), "could not save progress to " + (dir.path / Store::kFileName).string() +
                                       " (the disk is full: no space left in " + folder +
                                       "); will try again at the next save."),
                  1)
            << Text(log);
        EXPECT_EQ(Store::CheckIntegrity(dir.path / Store::kFileName), "ok");
        FillingDisk::Lift();
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Count(Text(log), "progress saved to " + (dir.path / Store::kFileName).string() + " again."),
                  1);
        store.reset();
        std::fclose(log);
        auto reopened = Store::Open(dir.path, Store::Options{.log = nullptr});
        EXPECT_EQ(reopened->GetInt("best", 0), 31);
        EXPECT_EQ(reopened->GetString("name", ""), "player");
        EXPECT_EQ(reopened->GetString("played.199", "").size(), 1000u);
    }
}

// With HOME unset or relative (a relative one would move the saves with the folder the game is
// started from), and XDG_DATA_HOME unset or relative (which the base-directory rules say to
// ignore), the saves go to the home folder of the password file.
TEST(BadSave, NoUsableHomeOrXdgFallsBackToThePasswordFile) {
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_dir && user->pw_dir[0] == '/');
    const std::string passwdSaves = std::string(user->pw_dir) + "/.local/share/velmora";
    struct EnvCase {
        const char* home;  // null: unset
        const char* xdg;
        std::string expected;
    };
    const EnvCase cases[] = {
        {nullptr, nullptr, passwdSaves},
        {"", "", passwdSaves},
        {"relative/home", nullptr, passwdSaves},
        {nullptr, "relative/xdg", passwdSaves},
        {"relative/home", "relative/xdg", passwdSaves},
        {nullptr, "/data/xdg", "/data/xdg/velmora"},
        {"/home/player", "relative/xdg", "/home/player/.local/share/velmora"},
    };
    EnvGuard guard({"VELMORA_SAVE_DIR", "XDG_DATA_HOME", "HOME"});
    unsetenv("VELMORA_SAVE_DIR");
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const EnvCase& c : cases) {
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Store::DefaultSaveDir(), c.expected)
            << "HOME " << (c.home ? c.home : "unset") << ", XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
