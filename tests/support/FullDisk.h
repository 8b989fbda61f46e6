#pragma once
// SQLite's own seam for tests of saves on a full disk, and reading back what a log file was told.
// Users link sqlite3 themselves.
#include <sqlite3.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace Support {

// SQLite's writes fail as on a full disk while one of these lives.
class FullDisk {
public:
    FullDisk() {
        for (const char* name : {"write", "pwrite", "pwrite64"})
            vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(&FailWrite));
        vfs->xSetSystemCall(vfs, "fallocate", reinterpret_cast<sqlite3_syscall_ptr>(&FailAllocate));
    }
    ~FullDisk() { vfs->xSetSystemCall(vfs, nullptr, nullptr); }  // all back
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static ssize_t FailWrite(int, const void*, size_t, off_t) {
        errno = ENOSPC;
        return -1;
    }
    static int FailAllocate(int, off_t, off_t) { return ENOSPC; }
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
};

// Everything written to FILE so far.
inline std::string FileText(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

}  // namespace Support
