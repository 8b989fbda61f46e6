#pragma once
// Resources by path: "Plates/2002" or "Json/structure.store" names a file in the data folder
// by its stem, tried with each known extension and then as it is. A stem is never a way out of
// the data folder: absolute paths, "..", backslashes and anything resolving outside are refused.
// Files are bounded before they are read: one above the bound is a ResourceError naming it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    static constexpr std::array<std::string_view, 4> kExtensions = {".png", ".wav", ".json", ".txt"};
    // JSON and language files are far smaller; parsing takes many times the file's size.
    static constexpr std::uintmax_t kMaxTextBytes = 4u << 20;
    // Pictures and sounds.
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

    // Where the data folder may be, in the order they are tried.
    struct Locations {
        std::optional<std::filesystem::path> flag;  // --data-dir
        std::string environment;                    // $VELMORA_DATA_DIR
        std::filesystem::path executable;           // data/ beside it, then ../share/velmora/
        std::filesystem::path installPrefix;        // share/velmora/ under it
    };
    // This process's locations, with --data-dir when given.
    static Locations SystemLocations(std::optional<std::filesystem::path> flag);
    // A folder named by the flag or the environment must exist and hold data: otherwise none,
    // with the reason in *error, and no other location is tried. Without a named folder, the
    // first default location that is a folder.
    static std::optional<std::filesystem::path> FindDataDir(const Locations& locations,
                                                            std::string* error = nullptr);
    // A resource file (one of kExtensions) at the top of dir or one folder down.
    static bool HoldsData(const std::filesystem::path& dir);

    explicit Resources(const std::filesystem::path& dataDir);

    const std::filesystem::path& DataDir() const { return dataDir; }

    std::optional<std::filesystem::path> Find(std::string_view stem) const { return Find(stem, kExtensions); }
    std::optional<std::filesystem::path> Find(std::string_view stem,
                                              std::span<const std::string_view> extensions) const;
    // nullopt when the resource does not exist or cannot be read. Text is bounded by
    // kMaxTextBytes, bytes by kMaxFileBytes.
    std::optional<std::string> LoadText(std::string_view stem) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view stem) const;

    // A whole file, or nullopt when it cannot be read; a ResourceError when above maxBytes.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                         std::uintmax_t maxBytes = kMaxFileBytes);
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::uintmax_t maxBytes = kMaxTextBytes);

    // A relative path of plain names: no "..", no backslash, no leading "/", no NUL.
    static bool IsSafeStem(std::string_view stem);

private:
    bool IsInside(const std::filesystem::path& file) const;

    std::filesystem::path dataDir;
    std::filesystem::path canonicalDir;
};

}  // namespace Engine
