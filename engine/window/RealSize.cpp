#include "engine/window/RealSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Engine {

bool RealWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(VELMORA_WINDOW_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes a;
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) || a.width <= 0 ||
        a.height <= 0)
        return false;
    width = a.width;
    height = a.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace Engine
