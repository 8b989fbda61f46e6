#include "engine/store/DatabaseLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/store/SaveFolder.h"

namespace Engine::StoreDetail {

namespace {
constexpr off_t kGateByte = 0;
constexpr off_t kUseByte = 1;
constexpr off_t kKeeperByte = 2;
constexpr off_t kFilesByte = 3;
}  // namespace

DatabaseLock::~DatabaseLock() {
    if (fd >= 0) ::close(fd);
}

bool DatabaseLock::Open(const std::filesystem::path& dir, std::string& reason) {
    const std::filesystem::path file = dir / kFileName;
    fd = SaveFolder::OpenPrivate(file, O_RDWR);
    if (fd >= 0) return true;
    reason = SaveFolder::CannotOpen(file);
    return false;
}

void DatabaseLock::OpenToRead(const std::filesystem::path& dir) {
    fd = ::open((dir / kFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

bool DatabaseLock::Lock(short type, off_t byte) {
    if (fd < 0) return true;
    // A lock file opened to read takes only shared locks; what it cannot take, no copy can
    // need from it (none of them can write the folder either).
    if (type == F_WRLCK && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) type = F_RDLCK;
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    // Held by another copy. Any other error means locks are not to be had here (an old kernel,
    // some network filesystems): go on as the only copy rather than never open the save.
    return errno != EAGAIN && errno != EACCES;
}

bool DatabaseLock::Wait(short type, off_t byte, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Lock(type, byte)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool DatabaseLock::EnterGate(int timeoutMs) {
    return Wait(F_WRLCK, kGateByte, timeoutMs);
}

void DatabaseLock::LeaveGate() {
    Lock(F_UNLCK, kGateByte);
}

bool DatabaseLock::ShareUse() {
    return Lock(F_RDLCK, kUseByte);
}

bool DatabaseLock::TakeSoleUse() {
    return Lock(F_WRLCK, kUseByte);
}

bool DatabaseLock::TakeKeeper() {
    return Lock(F_WRLCK, kKeeperByte);
}

bool DatabaseLock::EnterFilesTurn(int timeoutMs) {
    return Wait(F_WRLCK, kFilesByte, timeoutMs);
}

void DatabaseLock::LeaveFilesTurn() {
    Lock(F_UNLCK, kFilesByte);
}

}  // namespace Engine::StoreDetail
