#include "engine/window/Clipboard.h"

#include <SDL.h>

#include <cstdio>

namespace Engine {

bool CopyToClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        std::fprintf(stderr, "velmora: no window, so nothing was copied to the clipboard\n");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        std::fprintf(stderr, "velmora: could not copy to the clipboard: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
