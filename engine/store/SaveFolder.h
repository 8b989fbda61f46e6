#pragma once
// The save folder: where it is, making sure it exists, and writing files in it that only the
// player can read.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace Engine::SaveFolder {

// Creates every missing folder of `dir` with mode 0700; false with a reason when the folder
// cannot be made or written.
bool Ensure(const std::filesystem::path& dir, std::string& reason);

// open(2) with O_CREAT | O_CLOEXEC | O_NOFOLLOW added, the file made 0600 whatever the umask or
// the folder's mode (an older file of ours too). -1 with errno set when it cannot be opened; a
// symbolic link is never followed, so nothing outside the folder is written through one.
int OpenPrivate(const std::filesystem::path& file, int flags);

// Said after a file's name: the folder's files are never opened through a link.
inline constexpr const char* kLinkNotFollowed = " is a symbolic link, which the game does not follow";

// Why `file` could not be opened, errno being what open(2) left: a symbolic link is named as one.
std::string CannotOpen(const std::filesystem::path& file);

// True when `file` is a symbolic link (itself, not what it points to).
bool IsLink(const std::filesystem::path& file);

// Moves `from` to `base`, or base-2, base-3... whichever is free at that moment: an earlier
// file under one of those names is never replaced.
bool RenameToFreeName(const std::string& from, const std::string& base, std::string& chosen,
                      std::string& reason);

// Makes an existing regular file of ours 0600; absent files are left absent.
void MakePrivate(const std::filesystem::path& file);

// Creates `file` empty and 0600 when it is absent, else as MakePrivate. Keeps no descriptor open:
// closing one would drop the locks SQLite holds on that file in this process.
void CreatePrivate(const std::filesystem::path& file);

}  // namespace Engine::SaveFolder

namespace Engine::StoreDetail {

enum class MoveResult { Moved, Replaced, Failed };

// Moves the database that failed, known by its device and inode, and its WAL to a timestamped
// name beside it that no earlier file has, and removes its shared-memory file. The caller must
// be sure no copy has it open. Replaced: the path names another file now, which is left alone.
MoveResult MoveAside(const std::filesystem::path& file, const struct stat& failed,
                     std::filesystem::path& movedTo, std::string& reason);

}  // namespace Engine::StoreDetail
