// Fails when a file of the tree includes a header of a higher floor, naming each such include.
#include <cstdio>
#include <filesystem>

#include "tests/floors/FloorCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root / "game")) {
        std::fprintf(stderr, "%s is not the source tree (no game/ in it)\n", argv[1]);
        return 2;
    }
    const auto found = Floors::CheckTree(root);
    for (const auto& v : found)
        std::printf("%s:%d: includes \"%s\" of the floor %.*s, above its own %.*s\n", v.file.c_str(), v.line,
                    v.included.c_str(),
                    static_cast<int>(Floors::FloorName(Floors::FloorOf(v.included)).size()),
                    Floors::FloorName(Floors::FloorOf(v.included)).data(),
                    static_cast<int>(Floors::FloorName(Floors::FloorOf(v.file)).size()),
                    Floors::FloorName(Floors::FloorOf(v.file)).data());
    if (!found.empty()) std::printf("%zu includes reach up a floor\n", found.size());
    return found.empty() ? 0 : 1;
}
