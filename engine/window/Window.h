#pragma once
// The game's window: SDL2 with an OpenGL context, portrait 540 x 960 unless told otherwise.
// Platform events come out as InputEvents: the mouse is pointer 0, fingers are pointers 1, 2, ...
// in touch order; positions are window pixels with the origin at the bottom left (multiply by
// GetPixelRatio() for drawable pixels, the space of the picture and the UI draw list).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputEvent.h"

namespace Engine {

struct WindowOptions {
    std::string title = "Velmora";
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // desktop-sized borderless
    bool vsync = true;
    bool hidden = false;  // tests: a context without showing anything
};

class Window {
public:
    enum class ContextKind { None, Core33, Gl30, Es30 };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The reason Open gives when there is no display to show the window on (SDL's drivers that
    // show nothing are refused unless SDL_VIDEODRIVER names them: engine/window/VideoDriver.h).
    static constexpr const char* kNoDisplay = "no display";

    // Opens the window and the best GL context it can get: 3.3 core, then 3.0, then ES 3.0
    // (only ES 3.0 when the environment has VELMORA_GL=es).
    // Each refusal is said on stderr; false with the reason when nothing works.
    bool Open(const WindowOptions& options, std::string& error);
    bool IsOpen() const;
    void Close();

    // Appends what happened since the last call. F11 also toggles fullscreen here.
    void PollEvents(std::vector<InputEvent>& out);
    void SwapBuffers();

    int DrawableWidth() const;
    int DrawableHeight() const;
    // Drawable pixels per window pixel (above 1 on HiDPI screens).
    Vector2 GetPixelRatio() const;
    void SetSize(int width, int height);
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    ContextKind GetContextKind() const;
    // -1 adaptive, 1 vsync, 0 none.
    int GetSwapInterval() const;
    // The refresh rate of the window's display in Hz; 0 when it is unknown.
    double RefreshRate() const;
    // The GL driver's renderer and version strings; empty without a context.
    std::string RendererName() const;

    // Monotonic seconds, for the frame pacer.
    static double Now();
    // True when the environment asks for OpenGL ES 3.0 alone (VELMORA_GL=es), the only GL a phone
    // has, so that path is checked on the desktop.
    static bool EsOnly();
    // "540x960" to (540, 960); false for anything else or sizes outside 64..16384.
    static bool ParseSize(std::string_view text, int& width, int& height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
