// velmora: flags, backend choice, scene build, loop.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PreviewScene.h"
#include "app/Runtime.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora: %s\n%s", parsed.error.c_str(), App::Usage().c_str());
        return 2;
    }
    const App::Options& options = parsed.options;
    if (options.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    // Until the game's scene exists, a plain start tells what the program can do; --frames
    // and --screenshot run the engine on a preview of its pieces.
    if (options.help || (!options.frames && !options.screenshot)) {
        std::printf("velmora %s\n%s", VELMORA_VERSION, App::Usage().c_str());
        return 0;
    }
    try {
        App::Runtime runtime(options);
        if (!runtime.Start(App::BuildPreviewScene)) return 1;
        return runtime.Run();
    } catch (const App::StartError& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return e.ExitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return 1;
    }
}
