// Preloaded into the real game by velmora_binary_bench: notes the monotonic time at which the
// first picture was handed to the display (the first SDL_GL_SwapWindow returned) in the file
// named by VELMORA_FIRST_SWAP_FILE, then lets every swap through unchanged.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool noted = false;
    if (real) real(window);
    if (noted) return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("VELMORA_FIRST_SWAP_FILE");
    if (!path) return;
    // Written aside and renamed, so the reader never sees half a line.
    char aside[4096];
    std::snprintf(aside, sizeof aside, "%s.part", path);
    if (std::FILE* f = std::fopen(aside, "w")) {
        std::fprintf(f, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fclose(f);
        std::rename(aside, path);
    }
}
