#pragma once
// Resources by path: "Plates/2002" or "Json/structure.store" names a file in the data folder
// by its stem, tried with each known extension and then as it is. A stem is never a way out of
// the data folder: absolute paths, "..", backslashes and anything resolving outside are refused.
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

    // Where the data folder may be, in the order they are tried.
    struct Locations {
        std::optional<std::filesystem::path> flag;  // --data-dir
        std::string environment;                    // $VELMORA_DATA_DIR
        std::filesystem::path executable;           // data/ beside it
        std::filesystem::path installPrefix;        // share/velmora/ under it
    };
    // This process's locations, with --data-dir when given.
    static Locations SystemLocations(std::optional<std::filesystem::path> flag);
    // The first of the locations that is an existing folder.
    static std::optional<std::filesystem::path> FindDataDir(const Locations& locations);

    explicit Resources(const std::filesystem::path& dataDir);

    const std::filesystem::path& DataDir() const { return dataDir; }

    std::optional<std::filesystem::path> Find(std::string_view stem) const { return Find(stem, kExtensions); }
    std::optional<std::filesystem::path> Find(std::string_view stem,
                                              std::span<const std::string_view> extensions) const;
    // nullopt when the resource does not exist or cannot be read.
    std::optional<std::string> LoadText(std::string_view stem) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view stem) const;

    // A whole file, or nullopt when it cannot be read.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);

    // A relative path of plain names: no "..", no backslash, no leading "/", no NUL.
    static bool IsSafeStem(std::string_view stem);

private:
    bool IsInside(const std::filesystem::path& file) const;

    std::filesystem::path dataDir;
    std::filesystem::path canonicalDir;
};

}  // namespace Engine
