/*
 * Finds includes that point upwards in a layered source tree, where a file may include its own
 * floor or lower ones. CheckTree gathers the sources under the floor folders and hands each one's
 * text to CheckText, which ranks the file and its quoted includes with FloorOf. A floor's rank is
 * its index in kFloors, so reordering that table changes the rule itself.
 */
#include "tests/floors/FloorCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace Floors {

namespace {

// Bottom first. A folder's deeper paths share its floor; the longest prefix wins.
constexpr std::array<std::string_view, 14> kFloors = {
    "engine",     "framework",    "platform", "game/core",  "game/track", "game/ball", "game/screens",
    "game/store", "game/rewards", "game/hub", "game/scene", "runtime",    "tools",     "app",
};

// The slash test keeps "engineer/a.h" out of "engine", and the size test makes that index valid.
bool Under(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// The quoted path after `#include` or inside `__has_include(`, or empty.
std::string_view QuotedAfter(std::string_view line, std::string_view key) {
    size_t at = line.find(key);
    if (at == std::string_view::npos) return {};
    // Skipping the bracket as well as blanks lets one search serve both forms. An include in angle
    // brackets fails the quote test and comes back empty.
    size_t open = line.find_first_not_of(" \t(", at + key.size());
    if (open == std::string_view::npos || line[open] != '"') return {};
    size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

// Returns -1 for a path on no floor.
int FloorOf(std::string_view path) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < kFloors.size(); ++i)
        if (Under(path, kFloors[i]) && kFloors[i].size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = kFloors[i].size();
        }
    return best;
}

// Any number outside the table, including FloorOf's -1, gives an empty name.
std::string_view FloorName(int floor) {
    return floor >= 0 && floor < static_cast<int>(kFloors.size()) ? kFloors[static_cast<size_t>(floor)] : "";
}

std::vector<Violation> CheckText(std::string_view path, std::string_view text) {
    std::vector<Violation> found;
    const int own = FloorOf(path);
    if (own < 0) return found;
    int number = 0;
    size_t start = 0;
    // With `<=`, empty text still runs once, and the last line needs no newline: start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '#') {
            // "include" finds both `#include "x"` and `#if __has_include("x")`.
            std::string_view included = QuotedAfter(line, "include");
            // An include on no floor ranks -1, so it is never reported.
            if (!included.empty() && FloorOf(included) > own)
                found.push_back({std::string(path), number, std::string(included)});
        }
        start = end + 1;
    }
    return found;
}

std::vector<Violation> CheckTree(const std::filesystem::path& root) {
    std::vector<Violation> found;
    std::vector<std::filesystem::path> files;
    for (std::string_view floor : kFloors) {
        std::filesystem::path folder = root / floor;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps reports stable and puts duplicates
    // side by side for unique.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Floor prefixes are relative to the root and use forward slashes, which generic_string
        // provides on every platform.
        auto more = CheckText(std::filesystem::relative(file, root).generic_string(), text.str());
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace Floors
