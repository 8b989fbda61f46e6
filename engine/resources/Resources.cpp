#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/resources/ResourceError.h"

namespace Engine {

namespace {
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// The size is taken from the open file, so a file swapped after a check is bounded too.
template <class Container>
std::optional<Container> ReadFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    if (std::uintmax_t(size) > maxBytes) {
        throw ResourceError(file.string() + ": too large (" + std::to_string(size) + " bytes; at most " +
                            std::to_string(maxBytes) + " for a resource of its kind)");
    }
    Container content(static_cast<std::size_t>(size), 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(content.data()), size)) return std::nullopt;
    return content;
}
}  // namespace

Resources::Locations Resources::SystemLocations(std::optional<std::filesystem::path> flag) {
    Locations locations;
    locations.flag = std::move(flag);
    if (const char* env = std::getenv("VELMORA_DATA_DIR")) locations.environment = env;
    std::error_code ec;
    locations.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    locations.installPrefix = VELMORA_INSTALL_PREFIX;
    return locations;
}

bool Resources::HoldsData(const std::filesystem::path& dir) {
    auto isResource = [](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        const std::string extension = entry.path().extension().string();
        return entry.is_regular_file(ec) &&
               std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
    };
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (isResource(entry)) return true;
        std::error_code inner;
        if (!entry.is_directory(inner)) continue;
        for (const auto& sub : std::filesystem::directory_iterator(entry.path(), inner))
            if (isResource(sub)) return true;
    }
    return false;
}

std::optional<std::filesystem::path> Resources::FindDataDir(const Locations& locations, std::string* error) {
    // A folder the player named is the one wanted: falling back would hide the mistake.
    auto named = [&](const std::filesystem::path& dir,
                     const char* how) -> std::optional<std::filesystem::path> {
        std::string reason;
        if (!IsFolder(dir))
            reason = "is not a folder";
        else if (!HoldsData(dir))
            reason = "holds no game data";
        else
            return dir;
        if (error) *error = "data folder " + dir.string() + " (" + how + ") " + reason;
        return std::nullopt;
    };
    if (locations.flag) return named(*locations.flag, "--data-dir");
    if (!locations.environment.empty()) return named(locations.environment, "VELMORA_DATA_DIR");
    std::vector<std::filesystem::path> candidates;
    if (!locations.executable.empty()) {
        candidates.push_back(locations.executable.parent_path() / "data");
        // The prefix the program was installed under (bin/velmora -> share/velmora), so an
        // installed tree runs wherever it is unpacked; the configured prefix comes after it.
        candidates.push_back(locations.executable.parent_path().parent_path() / "share" / "velmora");
    }
    if (!locations.installPrefix.empty()) candidates.push_back(locations.installPrefix / "share" / "velmora");
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate)) return candidate;
    }
    return std::nullopt;
}

Resources::Resources(const std::filesystem::path& dir) : dataDir(dir) {
    std::error_code ec;
    canonicalDir = std::filesystem::weakly_canonical(dir, ec);
    if (ec) canonicalDir = std::filesystem::absolute(dir, ec).lexically_normal();
    if (canonicalDir.has_parent_path() && canonicalDir.filename().empty())
        canonicalDir = canonicalDir.parent_path();
}

bool Resources::IsSafeStem(std::string_view stem) {
    if (stem.empty() || stem.front() == '/') return false;
    if (stem.find('\\') != std::string_view::npos || stem.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= stem.size()) {
        const std::size_t end = std::min(stem.find('/', start), stem.size());
        if (stem.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Resources::IsInside(const std::filesystem::path& file) const {
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto [dirEnd, fileAt] =
        std::mismatch(canonicalDir.begin(), canonicalDir.end(), resolved.begin(), resolved.end());
    return dirEnd == canonicalDir.end() && fileAt != resolved.end();
}

std::optional<std::filesystem::path> Resources::Find(std::string_view stem,
                                                     std::span<const std::string_view> extensions) const {
    if (!IsSafeStem(stem)) return std::nullopt;
    auto usable = [&](const std::filesystem::path& candidate) {
        std::error_code ec;
        return std::filesystem::is_regular_file(candidate, ec) && IsInside(candidate);
    };
    const std::string base = (dataDir / std::filesystem::path(stem)).string();
    for (const auto extension : extensions) {
        std::filesystem::path candidate = base + std::string(extension);
        if (usable(candidate)) return candidate;
    }
    if (std::filesystem::path candidate = base; usable(candidate)) return candidate;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::ReadBytes(const std::filesystem::path& file,
                                                         std::uintmax_t maxBytes) {
    return ReadFile<std::vector<uint8_t>>(file, maxBytes);
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    return ReadFile<std::string>(file, maxBytes);
}

std::optional<std::string> Resources::LoadText(std::string_view stem) const {
    const auto file = Find(stem);
    return file ? ReadText(*file) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view stem) const {
    const auto file = Find(stem);
    return file ? ReadBytes(*file) : std::nullopt;
}

}  // namespace Engine
