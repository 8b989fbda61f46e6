#pragma once
// The program's floors from the bottom up, and the check that every include of the tree points
// down or sideways: a file may include a header of its own floor or of one below, never above.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Floors {

// The floor of a path relative to the tree's root ("game/track/Coin.h"); -1 for a path on no
// floor (tests, benchmarks, the fuzzers, system headers).
int FloorOf(std::string_view path);
// The floor's name as the table writes it ("game/track").
std::string_view FloorName(int floor);

struct Violation {
    std::string file;  // relative to the root
    int line = 0;
    std::string included;  // the header as written
};

// The includes of one file's text that reach a higher floor than `path`'s. Quoted includes and
// __has_include tests both count; angle-bracket includes are the system's.
std::vector<Violation> CheckText(std::string_view path, std::string_view text);
// Every .h and .cpp under the floors' folders of `root`.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

}  // namespace Floors
