#pragma once
// Where F12 keeps its pictures of the window: the player's pictures folder as xdg-user-dir
// reads it (XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs, else from the environment),
// else the save folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace App {

class PictureFolder {
public:
    // getenv(3) or a test's stand-in.
    using Environment = std::function<const char*(const char*)>;

    // The pictures folder the player configured: absolute, "$HOME/..." expanded. None when it
    // is unset, not absolute, or the home folder itself (how user-dirs.dirs turns one off).
    static std::optional<std::filesystem::path> Configured(const Environment& environment);

    // The configured pictures folder, made when missing; `saveDir` when there is none or it
    // cannot be made. Empty with a reason when neither can be written.
    static std::filesystem::path Choose(const Environment& environment, const std::filesystem::path& saveDir,
                                        std::string& reason);

    // Creates a new empty file velmora-YYYYMMDD-HHMMSS.png in `dir` for the local time
    // `localEpoch` (UTC seconds plus the zone's offset), or -2, -3... before ".png" when taken:
    // an existing file is never opened. Empty with a reason when none can be made.
    static std::filesystem::path Reserve(const std::filesystem::path& dir, int64_t localEpoch,
                                         std::string& reason);
};

}  // namespace App
