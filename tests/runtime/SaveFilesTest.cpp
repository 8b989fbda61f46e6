// Outputs named on the command line never reach a file the save folder holds, whichever way the
// path gets there; every other file, in the folder or beside it, may be written.
#include "runtime/SaveFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "runtime/StartError.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveFiles, AnyPathToASaveFileIsCaught) {
    TempDir root;
    const fs::path save = root.path / "save";
    fs::create_directories(save / "sub");
    fs::create_directories(root.path / "other");
    for (const char* name : {"progress.db", "progress.db-wal", "events.jsonl", "progress.lock"})
        std::ofstream(save / name) << "kept";
    // progress.db-shm, leaderboard.json: not made yet, as before the first save.
    fs::create_hard_link(save / "progress.db", root.path / "hard");
    fs::create_symlink(save / "events.jsonl", root.path / "link");
    fs::create_symlink("save/progress.db-shm", root.path / "dangling");  // to a file not made yet
    fs::create_symlink(root.path / "link", root.path / "link-to-link");
    fs::create_symlink(save, root.path / "folder-link");
    fs::create_symlink("../other/x", save / "out");  // out of the folder: not one of its files

    struct Case {
        fs::path path;
        const char* caught;  // the save file named, or "" for none
    };
    const Case cases[] = {
        {save / "progress.db", "progress.db"},
        {save / "progress.db-wal", "progress.db-wal"},
        {save / "progress.db-shm", "progress.db-shm"},
        {save / "progress.lock", "progress.lock"},
        {save / "events.jsonl", "events.jsonl"},
        {save / "leaderboard.json", "leaderboard.json"},
        {save / "sub" / ".." / "progress.db", "progress.db"},
        {save / "." / "leaderboard.json", "leaderboard.json"},
        {root.path / "other" / ".." / "save" / "progress.db-wal", "progress.db-wal"},
        {root.path / "hard", "progress.db"},
        {root.path / "link", "events.jsonl"},
        {root.path / "link-to-link", "events.jsonl"},
        {root.path / "dangling", "progress.db-shm"},
        {root.path / "folder-link" / "progress.db", "progress.db"},
        {save / "replay.vrp", ""},
        {save / "progress.db.broken-1", ""},
        {save / "sub" / "progress.db", ""},
        {root.path / "other" / "progress.db", ""},
        {root.path / "progress.db", ""},
        {save / "out", ""},
        {save, ""},
    };
    for (const Case& c : cases) {
        const fs::path named = App::SaveFiles::Named(c.path, save);
        EXPECT_EQ(named.filename().string(), c.caught) << c.path;
        // Through the folder's link the same files are caught.
        EXPECT_EQ(App::SaveFiles::Named(c.path, root.path / "folder-link").filename().string(), c.caught)
            << c.path << " against the folder's link";
    }

    // A relative path, from inside the folder.
    const fs::path was = fs::current_path();
    fs::current_path(save / "sub");
    EXPECT_EQ(App::SaveFiles::Named("../progress.db", save).filename(), "progress.db");
    EXPECT_EQ(App::SaveFiles::Named("progress.db", save), fs::path());
    EXPECT_EQ(App::SaveFiles::Named("../events.jsonl", "..").filename(), "events.jsonl");
    fs::current_path(was);
}

TEST(SaveFiles, EachOutputIsRefusedWithItsFlag) {
    TempDir root;
    const fs::path save = root.path / "save";
    const std::string db = (save / "progress.db").string();
    struct Case {
        App::Options options;
        const char* flag;  // refused, or null
    };
    Case cases[4];
    cases[0].options.record = db;
    cases[0].flag = "--record";
    cases[1].options.screenshot = (save / "leaderboard.json").string();
    cases[1].flag = "--screenshot";
    cases[2].options.trace = (save / "events.jsonl").string();
    cases[2].flag = "--trace";
    cases[3].options.record = (root.path / "run.vrp").string();
    cases[3].options.trace = (root.path / "trace.jsonl").string();
    cases[3].flag = nullptr;
    for (const Case& c : cases) {
        if (!c.flag) {
            EXPECT_NO_THROW(App::SaveFiles::RefuseOutputsOver(c.options, save));
            continue;
        }
        try {
            App::SaveFiles::RefuseOutputsOver(c.options, save);
            ADD_FAILURE() << c.flag << " was let through";
        } catch (const App::StartError& e) {
            EXPECT_EQ(e.ExitCode(), 2);
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.flag) + " " + save.string() + "/", 0), 0u)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("which the save folder keeps"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(save)) << "nothing is made while checking";
}

}  // namespace
