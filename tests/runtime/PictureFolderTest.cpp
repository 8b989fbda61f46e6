/*
 * Checks how the folder for pictures is found and made, and how a file name in it is reserved.
 * Configured only works out a folder from user-dirs.dirs and the environment, Choose creates it or
 * falls back to the save folder, and Reserve claims a free name by creating an empty file. The
 * environment is passed in as a function and the files live in a temporary folder, so the settings
 * of the machine do not affect the results. Choose and Reserve report failure with an empty path
 * and a reason.
 */
#include "runtime/PictureFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/engine/store/TempDir.h"

using App::PictureFolder;

namespace {

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stands in for getenv, with null for a variable that is not set. The lambda keeps its own copy of
// the map: callers pass a temporary, and the returned pointers must stay good as long as the
// function lives.
PictureFolder::Environment From(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(PictureFolder, ReadsUserDirsAsXdgUserDirDoesThenTheEnvironment) {
    TempDir root;
    const std::string home = (root.path / "home").string();
    const std::string config = (root.path / "config").string();
    struct Case {
        const char* name;
        const char* userDirs;  // ~/.config/user-dirs.dirs, or null for none
        std::map<std::string, std::string> environment;
        // Nothing here means that no folder is configured, which is different from an empty path.
        std::optional<std::filesystem::path> expected;
    };
    // Some rows guard against near misses. XDG_PICTURES_DIRS comes after the real assignments, so
    // matching only the start of the name would yield "/other". When the file names the home
    // folder itself, the answer is none even though the environment offers "/abs": the file has
    // spoken, and the environment is asked only when the file is absent or does not mention the
    // name.
    const Case cases[] = {
        {"the file, relative to HOME",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {{"HOME", home}},
         std::filesystem::path(home) / "Bilder"},
        {"the file wins over the environment",
         "XDG_PICTURES_DIR=\"/srv/shots\"\n",
         {{"HOME", home}, {"XDG_PICTURES_DIR", "/elsewhere"}},
         "/srv/shots"},
        {"the environment without a file",
         nullptr,
         {{"HOME", home}, {"XDG_PICTURES_DIR", "$HOME/Pics/"}},
         std::filesystem::path(home) / "Pics"},
        {"the environment when the file leaves it out",
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n",
         {{"HOME", home}, {"XDG_PICTURES_DIR", "/abs"}},
         "/abs"},
        {"comments and other names skipped, the last assignment kept",
         "# XDG_PICTURES_DIR=\"/commented\"\nXDG_PICTURES_DIR=\"$HOME/First\"\n  "
         "XDG_PICTURES_DIR=\"${HOME}/Second\"\n"
         "XDG_PICTURES_DIRS=\"/other\"\n",
         {{"HOME", home}},
         std::filesystem::path(home) / "Second"},
        {"escaped quotes and dollars",
         "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\" \\$1\"\n",
         {{"HOME", home}},
         std::filesystem::path(home) / "My \"Shots\" $1"},
        {"a bare word", "XDG_PICTURES_DIR=/bare/word # note\n", {{"HOME", home}}, "/bare/word"},
        {"turned off: the home folder itself",
         "XDG_PICTURES_DIR=\"$HOME/\"\n",
         {{"HOME", home}, {"XDG_PICTURES_DIR", "/abs"}},
         std::nullopt},
        {"a relative path is not a folder",
         "XDG_PICTURES_DIR=\"Pictures\"\n",
         {{"HOME", home}},
         std::nullopt},
        {"a relative environment value is not a folder",
         nullptr,
         {{"HOME", home}, {"XDG_PICTURES_DIR", "Pics"}},
         std::nullopt},
        {"$HOME without a home", nullptr, {{"XDG_PICTURES_DIR", "$HOME/Pics"}}, std::nullopt},
        {"$HOMEWORK is not $HOME",
         nullptr,
         {{"HOME", home}, {"XDG_PICTURES_DIR", "$HOMEWORK"}},
         std::nullopt},
        {"nothing set", nullptr, {{"HOME", home}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts each row from an empty folder, or a row without a file would read the one the
        // previous row left.
        std::filesystem::remove_all(root.path);
        std::filesystem::create_directories(root.path);
        if (c.userDirs) WriteFile(std::filesystem::path(home) / ".config" / "user-dirs.dirs", c.userDirs);
        EXPECT_EQ(PictureFolder::Configured(From(c.environment)), c.expected) << c.name;
    }
    // XDG_CONFIG_HOME holds the file when it is absolute; a relative one is ignored.
    std::filesystem::remove_all(root.path);
    // Both places get a file with a different answer, so the result shows which one was read.
    WriteFile(std::filesystem::path(config) / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/from/config\"\n");
    WriteFile(std::filesystem::path(home) / ".config" / "user-dirs.dirs",
              "XDG_PICTURES_DIR=\"/from/home\"\n");
    EXPECT_EQ(PictureFolder::Configured(From({{"HOME", home}, {"XDG_CONFIG_HOME", config}})), "/from/config");
    EXPECT_EQ(PictureFolder::Configured(From({{"HOME", home}, {"XDG_CONFIG_HOME", "config"}})), "/from/home");
}

TEST(PictureFolder, MakesTheConfiguredFolderElseUsesTheSaveFolder) {
    TempDir root;
    const auto save = root.path / "save";
    std::string reason;
    const auto pictures = root.path / "new" / "Pictures";
    // Neither "new" nor "Pictures" exists yet, so the parents have to be created as well.
    EXPECT_EQ(PictureFolder::Choose(From({{"XDG_PICTURES_DIR", pictures.string()}}), save, reason), pictures);
    EXPECT_TRUE(std::filesystem::is_directory(pictures));

    // A file where the folder would be.
    WriteFile(root.path / "blocked", "x");
    // "blocked" is a regular file, so no folder can be made under it, whatever the user's
    // permissions.
    EXPECT_EQ(PictureFolder::Choose(From({{"XDG_PICTURES_DIR", (root.path / "blocked" / "in").string()}}),
                                    save, reason),
              save);
    // Nothing in the test made the save folder, so it is Choose that creates it.
    EXPECT_TRUE(std::filesystem::is_directory(save));
    EXPECT_EQ(PictureFolder::Choose(From({}), save, reason), save);

    // With no folder configured and the save folder impossible too, nothing is left to fall back
    // on.
    EXPECT_EQ(PictureFolder::Choose(From({}), root.path / "blocked" / "save", reason), "");
    EXPECT_NE(reason.find("blocked"), std::string::npos) << reason;
}

TEST(PictureFolder, ReservesATimestampedNameThatNoFileHas) {
    TempDir root;
    std::string reason;
    // The expected names give this time in UTC.
    constexpr int64_t kWhen = 1700000000;  // 2023-11-14 22:13:20
    const auto first = root.path / "velmora-20231114-221320.png";
    WriteFile(first, "earlier");
    WriteFile(root.path / "velmora-20231114-221320-3.png", "earlier too");
    // The plain name and -3 are taken beforehand. The first call therefore gets -2 and creates it,
    // and the second finds -2 and -3 taken and gets -4. A new second starts again without a
    // number.
    const auto a = PictureFolder::Reserve(root.path, kWhen, reason);
    const auto b = PictureFolder::Reserve(root.path, kWhen, reason);
    const auto c = PictureFolder::Reserve(root.path, kWhen + 1, reason);
    EXPECT_EQ(a, root.path / "velmora-20231114-221320-2.png");
    EXPECT_EQ(b, root.path / "velmora-20231114-221320-4.png");
    EXPECT_EQ(c, root.path / "velmora-20231114-221321.png");
    EXPECT_EQ(ReadFile(first), "earlier");
    EXPECT_EQ(ReadFile(root.path / "velmora-20231114-221320-3.png"), "earlier too");
    // The names are claimed by real, empty files; file_size would throw if one did not exist.
    for (const auto& made : {a, b, c}) EXPECT_EQ(std::filesystem::file_size(made), 0u) << made;

    // A dangling link under the next name is taken, not followed.
    std::filesystem::create_symlink(root.path / "target", root.path / "velmora-19700101-000000.png");
    // A check with exists() follows the link, finds no target and would call the name free;
    // writing to it would then create the target. Time 0 gives the name the link already has, so
    // the number 2 is added.
    EXPECT_EQ(PictureFolder::Reserve(root.path, 0, reason), root.path / "velmora-19700101-000000-2.png");
    EXPECT_FALSE(std::filesystem::exists(root.path / "target"));

    // Unlike Choose, Reserve does not create the folder it is given.
    EXPECT_EQ(PictureFolder::Reserve(root.path / "missing", kWhen, reason), "");
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;
}

}  // namespace
