#pragma once
// The size a window really has on the screen, asked of the display server where SDL's own
// figure can be wrong: without a window manager a fullscreen request changes nothing on the
// screen while SDL already reports the display's size (and keeps it when fullscreen is left).
struct SDL_Window;

namespace Engine {

// The window's size in pixels from an X11 server; false elsewhere (SDL's figure stands).
bool RealWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace Engine
