#include "engine/store/SaveFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/syscall.h>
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// rename(2) that fails with EEXIST instead of replacing what is at `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef SYS_renameat2
    constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kNoReplace) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A filesystem without it: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

std::string Store::DefaultSaveDir() {
    if (std::string dir = Env("VELMORA_SAVE_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/velmora";
    std::string home = Env("HOME");
    // A relative HOME would move the saves with the folder the game is started from.
    if (home.empty() || home.front() != '/') {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : "";
    }
    if (home.empty() || home.front() != '/') return "";
    return home + "/.local/share/velmora";
}

namespace SaveFolder {

bool RenameToFreeName(const std::string& from, const std::string& base, std::string& chosen,
                      std::string& reason) {
    for (int n = 1; n <= 1000; ++n) {
        chosen = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(from, chosen) == 0) return true;
        if (errno != EEXIST) break;
    }
    reason = "cannot rename " + from + ": " + std::strerror(errno);
    return false;
}

bool Ensure(const std::filesystem::path& dir, std::string& reason) {
    if (dir.empty()) {
        reason = "no save folder could be determined (no HOME, and no home folder in the password file)";
        return false;
    }
    // A folder already there needs none of its parts made (nor the path pieced together).
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0)
        return true;
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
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

int OpenPrivate(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    // The umask may have taken bits off 0600, and an older file may be readable by others.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 07777) != 0600) {
        ::fchmod(fd, 0600);
    }
    return fd;
}

std::string CannotOpen(const std::filesystem::path& file) {
    const int error = errno;
    if (error == ELOOP && IsLink(file)) return file.string() + kLinkNotFollowed;
    return "cannot open " + file.string() + ": " + std::strerror(error);
}

bool IsLink(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void MakePrivate(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return;
    if ((info.st_mode & 07777) != 0600) ::chmod(file.c_str(), 0600);
}

void CreatePrivate(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        MakePrivate(file);
        return;
    }
    ::fchmod(fd, 0600);
    ::close(fd);  // new, so nothing in this process holds locks on it
}

}  // namespace SaveFolder

namespace StoreDetail {

MoveResult MoveAside(const std::filesystem::path& file, const struct stat& failed,
                     std::filesystem::path& movedTo, std::string& reason) {
    struct stat now {};
    if (::lstat(file.c_str(), &now) != 0) {
        if (errno == ENOENT) return MoveResult::Replaced;
        reason = "cannot look at " + file.string() + ": " + std::strerror(errno);
        return MoveResult::Failed;
    }
    if (!SameFile(now, failed)) return MoveResult::Replaced;

    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    std::string target;
    if (!SaveFolder::RenameToFreeName(file.string(), file.string() + ".broken-" + stamp, target, reason))
        return MoveResult::Failed;
    struct stat moved {};
    if (::lstat(target.c_str(), &moved) != 0 || !SameFile(moved, failed)) {
        // Swapped in the instant between the look and the move: put the newcomer back.
        if (RenameNoReplace(target, file.string()) == 0) return MoveResult::Replaced;
        reason = "another file took the place of " + file.string() + " and is now " + target;
        return MoveResult::Failed;
    }
    movedTo = target;

    // The WAL (or a journal) belongs to the old file; left behind it could be replayed into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = file.string() + suffix;
        std::string sideTarget;
        struct stat there {};
        if (::lstat(side.c_str(), &there) == 0 &&
            !SaveFolder::RenameToFreeName(side, target + suffix, sideTarget, reason) &&
            ::unlink(side.c_str()) != 0 && errno != ENOENT) {
            reason = "cannot move " + side + ": " + std::strerror(errno);
            return MoveResult::Failed;
        }
    }
    ::unlink((file.string() + "-shm").c_str());
    return MoveResult::Moved;
}

}  // namespace StoreDetail
}  // namespace Engine
