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
}  // namespace

DatabaseLock::~DatabaseLock() {
    if (fd >= 0) ::close(fd);
}

bool DatabaseLock::Open(const std::filesystem::path& dir, std::string& reason) {
    const std::filesystem::path file = dir / kFileName;
    fd = SaveFolder::OpenPrivate(file, O_RDWR);
    if (fd >= 0) return true;
    reason = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
}

bool DatabaseLock::Lock(short type, off_t byte) {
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

bool DatabaseLock::EnterGate(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Lock(F_WRLCK, kGateByte)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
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

}  // namespace Engine::StoreDetail
