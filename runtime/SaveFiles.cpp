/*
 * Decides whether an output path would land on one of the save folder's own files, and throws if
 * so. The check for outputs takes each path that was given and asks the lookup for a match, which
 * compares fully resolved paths first and then file identity on disk. It only reads the file
 * system, so it has to run before an output is opened.
 */
#include "runtime/SaveFiles.h"

#include <sys/stat.h>

#include <system_error>

#include "engine/store/DatabaseLock.h"
#include "engine/store/Store.h"
#include "platform/android/DesktopSide.h"
#include "platform/android/Leaderboard.h"
#include "runtime/StartError.h"

namespace App::SaveFiles {

namespace {

namespace fs = std::filesystem;

// Where `path` leads: absolute, each link followed (a link at the end too, even to a file not
// made yet, such as a WAL that comes with the first write), "." and ".." gone.
fs::path Resolved(fs::path path) {
    std::error_code ec;
    path = fs::absolute(path, ec);
    // The bound ends a ring of links, which would otherwise be followed forever.
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
        if (!ec) path = parent / path.filename();
        if (!fs::is_symlink(fs::symlink_status(path, ec))) break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: a/link to ../b/f becomes a/../b/f,
        // and the next round's canonical parent removes the "..".
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path whole = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : whole;
}

// A hard link is another name for the same file.
bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {};
    struct stat sb {};
    // A file that does not exist yet fails stat and matches nothing here, so only the resolved
    // path can catch it.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

const std::array<std::string, 6>& Names() {
    static const std::string db = Engine::Store::kFileName;
    static const std::array<std::string, 6> names = {
        db,
        db + "-wal",
        db + "-shm",
        Engine::StoreDetail::DatabaseLock::kFileName,
        Korvo::Application::Android::DesktopSideSettings::kEventsFileName,
        Korvo::Application::Android::Leaderboard::kFileName,
    };
    return names;
}

fs::path Named(const fs::path& path, const fs::path& saveDir) {
    if (path.empty() || saveDir.empty()) return {};
    const fs::path wanted = Resolved(path);
    const fs::path folder = Resolved(saveDir);
    for (const std::string& name : Names()) {
        const fs::path file = folder / name;
        // The result keeps saveDir as the caller spelled it, not its resolved form, so the error
        // message shows that spelling.
        if (wanted == file || SameFile(path, file)) return saveDir / name;
    }
    return {};
}

void RefuseOutputsOver(const Options& o, const fs::path& saveDir) {
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--record", &o.record}, {"--screenshot", &o.screenshot}, {"--trace", &o.trace}};
    for (const auto& [flag, path] : outputs) {
        // An option that was not given has no path to check.
        if (!*path) continue;
        if (const fs::path file = Named(**path, saveDir); !file.empty())
            throw StartError(std::string(flag) + " " + **path + " would write over " + file.string() +
                                 ", which the save folder keeps; name a file outside it",
                             2);
    }
}

}  // namespace App::SaveFiles
