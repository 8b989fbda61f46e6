/*
 * Finds a folder for pictures and claims an unused file name in it. Configured takes the folder
 * from user-dirs.dirs or the environment and expands it, Choose creates and tests that folder or
 * falls back on the save folder, and Reserve creates the file whose path it returns. No state is
 * kept between calls.
 */
#include "runtime/PictureFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/store/SaveFolder.h"

namespace App {

namespace {

// An empty function and an unset variable both come back as "", so callers only have to test for
// empty.
std::string Get(const PictureFolder::Environment& environment, const char* name) {
    const char* value = environment ? environment(name) : nullptr;
    return value ? value : "";
}

// Normalising keeps a trailing slash as an empty file name, so "/home/a/Pictures/" is cut back to
// "/home/a/Pictures". Without that, the comparison with the home folder in Configured would miss
// "/home/a/".
std::filesystem::path Tidy(const std::filesystem::path& path) {
    std::filesystem::path tidy = path.lexically_normal();
    if (tidy.has_parent_path() && tidy.filename().empty()) tidy = tidy.parent_path();
    return tidy;
}

// The value of one shell assignment's right side, as the shell that sources the file reads it:
// a double-quoted string (backslash escapes $, `, ", \) or a bare word.
std::string ShellWord(std::string_view text) {
    std::string word;
    if (!text.empty() && text.front() == '"') {
        for (size_t i = 1; i < text.size() && text[i] != '"'; ++i) {
            // A backslash before any other character stays in the word, as it does inside shell
            // double quotes.
            if (text[i] == '\\' && i + 1 < text.size() && std::strchr("$`\"\\", text[i + 1])) ++i;
            word += text[i];
        }
        return word;
    }
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '#' || c == ';') break;
        word += c;
    }
    return word;
}

// "$HOME/x" and "${HOME}/x" become home/x; anything else must already be absolute.
std::optional<std::filesystem::path> Expand(const std::string& value, const std::string& home) {
    for (std::string_view var : {"$HOME", "${HOME}"}) {
        // The variable must be followed by a slash or the end: "$HOMEWORK/x" is not "$HOME" and
        // fails the test for an absolute path below.
        if (value.rfind(var, 0) == 0 && (value.size() == var.size() || value[var.size()] == '/')) {
            if (home.empty()) return std::nullopt;
            return Tidy(home + value.substr(var.size()));
        }
    }
    if (value.empty() || value.front() != '/') return std::nullopt;
    return Tidy(value);
}

// The last XDG_PICTURES_DIR assignment of user-dirs.dirs, unexpanded.
std::optional<std::string> FromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::optional<std::string> found;
    std::string line;
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        found = ShellWord(std::string_view(line).substr(start + key.size()));
    }
    return found;
}

}  // namespace

std::optional<std::filesystem::path> PictureFolder::Configured(const Environment& environment) {
    const std::string home = Get(environment, "HOME");
    std::string configHome = Get(environment, "XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored. With no HOME either, the name stays empty and no file
    // is read.
    if (configHome.empty() || configHome.front() != '/') configHome = home.empty() ? "" : home + "/.config";
    std::optional<std::string> value;
    if (!configHome.empty()) value = FromFile(std::filesystem::path(configHome) / "user-dirs.dirs");
    // An assignment in the file wins even when its value is empty: Expand then refuses "" and the
    // environment is not asked.
    if (!value) {
        std::string fromEnvironment = Get(environment, "XDG_PICTURES_DIR");
        if (!fromEnvironment.empty()) value = std::move(fromEnvironment);
    }
    if (!value) return std::nullopt;
    auto dir = Expand(*value, home);
    if (!dir || (!home.empty() && *dir == Tidy(home))) return std::nullopt;
    return dir;
}

std::filesystem::path PictureFolder::Choose(const Environment& environment,
                                            const std::filesystem::path& saveDir, std::string& reason) {
    if (auto dir = Configured(environment)) {
        std::error_code ec;
        std::filesystem::create_directories(*dir, ec);
        // The error of create_directories is not looked at, since this test decides. Making a file
        // in a folder takes both write and search permission.
        if (std::filesystem::is_directory(*dir, ec) && ::access(dir->c_str(), W_OK | X_OK) == 0) return *dir;
    }
    if (Engine::SaveFolder::Ensure(saveDir, reason)) return saveDir;
    return {};
}

std::filesystem::path PictureFolder::Reserve(const std::filesystem::path& dir, int64_t localEpoch,
                                             std::string& reason) {
    const std::time_t when = static_cast<std::time_t>(localEpoch);
    std::tm parts{};
    char stamp[32] = "velmora";
    // The zone's offset is already in localEpoch, so localtime_r would add it twice. If the
    // conversion fails, the stamp stays "velmora".
    if (gmtime_r(&when, &parts)) std::strftime(stamp, sizeof stamp, "velmora-%Y%m%d-%H%M%S", &parts);
    for (int n = 1; n <= 1000; ++n) {
        // Appended piece by piece: GCC 12's -Wrestrict misreads "-" + string.
        std::string name = stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".png";
        const std::filesystem::path file = dir / name;
        // O_EXCL makes the test and the creation one step, so two processes cannot claim the same
        // name.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        // Only a taken name is worth another number; other errors end the search at once.
        if (errno != EEXIST) {
            reason = "cannot create " + file.string() + ": " + std::strerror(errno);
            return {};
        }
    }
    reason = "a thousand pictures of " + dir.string() + " already carry the name " + stamp;
    return {};
}

}  // namespace App
