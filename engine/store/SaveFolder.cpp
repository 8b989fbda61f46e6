#include "engine/store/SaveFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/store/Store.h"

namespace Engine {

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string Store::DefaultSaveDir() {
    if (std::string dir = Env("VELMORA_SAVE_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/velmora";
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) return "";
    return home + "/.local/share/velmora";
}

namespace StoreDetail {

bool EnsureSaveFolder(const std::filesystem::path& dir, std::string& reason) {
    if (dir.empty()) {
        reason = "no save folder could be determined (HOME is not set)";
        return false;
    }
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        reason = dir.string() + " is not a folder";
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        reason = "cannot write to " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    std::error_code ec;
    std::filesystem::path target = file.string() + ".broken-" + stamp;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = file.string() + ".broken-" + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        reason = "cannot rename " + file.string() + ": " + ec.message();
        return false;
    }
    // The WAL belongs to the old file; left behind it could be replayed into the new one.
    const std::filesystem::path wal = file.string() + "-wal";
    if (std::filesystem::exists(wal, ec)) {
        std::filesystem::rename(wal, target.string() + "-wal", ec);
        if (ec && !std::filesystem::remove(wal, ec)) {
            reason = "cannot move " + wal.string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::remove(file.string() + "-shm", ec);
    movedTo = target;
    return true;
}

}  // namespace StoreDetail
}  // namespace Engine
