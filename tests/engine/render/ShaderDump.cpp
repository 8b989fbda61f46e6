// Writes every shader the renderer compiles, as the driver gets it in one dialect, to a folder:
// <program>.vert and <program>.frag, for an offline compiler to check.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/render/GLShaders.h"

int main(int argc, char** argv) {
    using Engine::GL::Dialect;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s es300|core330|legacy130 FOLDER\n", argv[0]);
        return 2;
    }
    const std::string_view name = argv[1];
    Dialect dialect;
    if (name == "es300")
        dialect = Dialect::Es300;
    else if (name == "core330")
        dialect = Dialect::Core330;
    else if (name == "legacy130")
        dialect = Dialect::Legacy130;
    else {
        std::fprintf(stderr, "unknown dialect '%s'\n", argv[1]);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    for (const auto& shader : Engine::GL::Shaders()) {
        const char* ext = shader.stage == Engine::GL::Stage::Vertex ? ".vert" : ".frag";
        const std::filesystem::path file = folder / (std::string(shader.program) + ext);
        std::ofstream out(file, std::ios::binary);
        out << Engine::GL::ShaderText(dialect, shader);
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d shaders written\n", written);
    return written > 0 ? 0 : 1;
}
