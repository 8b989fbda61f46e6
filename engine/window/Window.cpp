#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/window/RealSize.h"
#include "engine/window/VideoDriver.h"

namespace Engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ContextKind kind = ContextKind::None;
    int swapInterval = 0;
    bool fullscreen = false;
    bool minimized = false;
    bool focused = true;
    bool videoReady = false;
    // Finger ids by pointer slot (slot 0 is pointer 1); 0 marks a free slot.
    std::array<SDL_FingerID, 10> fingers{};
    std::array<bool, 10> fingerUsed{};
    std::vector<SDL_GameController*> pads;
    bool padsReady = false;

    void OpenPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads.push_back(pad);
    }
    void ClosePad(SDL_JoystickID id) {
        for (auto it = pads.begin(); it != pads.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
                SDL_GameControllerClose(*it);
                pads.erase(it);
                return;
            }
    }

    int PointerFor(SDL_FingerID id, bool allocate) {
        for (size_t i = 0; i < fingers.size(); ++i)
            if (fingerUsed[i] && fingers[i] == id) return int(i) + 1;
        if (!allocate) return -1;
        for (size_t i = 0; i < fingers.size(); ++i)
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = id;
                return int(i) + 1;
            }
        return -1;  // more fingers than slots: ignored
    }
    void Release(int pointer) {
        if (pointer >= 1 && pointer <= int(fingers.size())) fingerUsed[size_t(pointer - 1)] = false;
    }

    // The window's and the drawable's size as last read (ReadSizes).
    int windowW = 1, windowH = 1, drawableW = 0, drawableH = 0;
    // Frames left in which the sizes are read again: a display may follow a change (or not) some
    // frames after it was asked for, and asking the server every frame for good costs a round trip.
    static constexpr int kRecheckFrames = 120;
    int recheck = kRecheckFrames;
    // Reads the sizes the window really has (RealSize.h); true when they changed.
    bool ReadSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        int rw = 0, rh = 0;
        if (RealWindowSize(window, rw, rh)) ww = dw = rw, wh = dh = rh;  // X11: a pixel a point
        ww = std::max(1, ww);
        wh = std::max(1, wh);
        const bool changed = ww != windowW || wh != windowH || dw != drawableW || dh != drawableH;
        windowW = ww, windowH = wh, drawableW = dw, drawableH = dh;
        return changed;
    }
    void Sizes(int& ww, int& wh, int& dw, int& dh) const {
        ww = windowW, wh = windowH, dw = drawableW, dh = drawableH;
    }
    // Window coordinates (top-left origin) to window pixels with the origin at the bottom left.
    Vector2 FromWindow(int x, int y) const {
        int ww, wh, dw, dh;
        Sizes(ww, wh, dw, dh);
        return {float(x) + 0.5f, float(wh - y) - 0.5f};
    }
    Vector2 FromNormalised(float x, float y) const {
        int ww, wh, dw, dh;
        Sizes(ww, wh, dw, dh);
        return {x * float(ww), (1.0f - y) * float(wh)};
    }

    // What PollEvents makes of each kind of SDL event; each appends what it makes to `out`.
    void Translate(const SDL_WindowEvent& w, std::vector<InputEvent>& out);
    void TranslatePointer(const SDL_Event& e, std::vector<InputEvent>& out);
    void TranslatePad(const SDL_Event& e, std::vector<InputEvent>& out);
    // A state the system may report twice (minimised, focused) is told once per change.
    static void Change(bool& state, bool to, InputEvent::Type type, std::vector<InputEvent>& out);
};

namespace {

struct Attempt {
    Window::ContextKind kind;
    const char* name;
    int major, minor, profile;
};

int AxisOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return int(GamepadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY:
            return int(GamepadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return int(GamepadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return int(GamepadAxis::RightY);
        default:
            return -1;
    }
}

int ButtonOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return int(GamepadButton::DpadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return int(GamepadButton::DpadRight);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return int(GamepadButton::DpadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return int(GamepadButton::DpadDown);
        case SDL_CONTROLLER_BUTTON_A:
            return int(GamepadButton::A);
        case SDL_CONTROLLER_BUTTON_B:
            return int(GamepadButton::B);
        case SDL_CONTROLLER_BUTTON_X:
            return int(GamepadButton::X);
        case SDL_CONTROLLER_BUTTON_Y:
            return int(GamepadButton::Y);
        case SDL_CONTROLLER_BUTTON_START:
            return int(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_BACK:
            return int(GamepadButton::Back);
        default:
            return -1;
    }
}

const Attempt kAttempts[] = {
    {Window::ContextKind::Core33, "OpenGL 3.3 core", 3, 3, SDL_GL_CONTEXT_PROFILE_CORE},
    {Window::ContextKind::Gl30, "OpenGL 3.0", 3, 0, 0},
    {Window::ContextKind::Es30, "OpenGL ES 3.0", 3, 0, SDL_GL_CONTEXT_PROFILE_ES},
};

}  // namespace

Window::Window() : impl(std::make_unique<Impl>()) {}

Window::~Window() {
    Close();
}

bool Window::IsOpen() const {
    return impl->window != nullptr;
}

void Window::Close() {
    for (SDL_GameController* pad : impl->pads) SDL_GameControllerClose(pad);
    impl->pads.clear();
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
    impl->context = nullptr;
    impl->window = nullptr;
    impl->kind = ContextKind::None;
}

bool Window::Open(const WindowOptions& o, std::string& error) {
    Close();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!impl->videoReady && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = asked && *asked ? std::string("no video device: ") + SDL_GetError() : kNoDisplay;
        return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !impl->videoReady && driver && !VideoDriver::Allowed(driver, asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return false;
    }
    // Video and the GL library stay up for the life of the process once opened: tearing the
    // driver down at every closed window costs a reload at the next one and strands the
    // driver's own allocations, which leak checkers then report.
    if (!impl->videoReady) {
        static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        (void)glLoaded;
    }
    impl->videoReady = true;
    // Fingers stay fingers; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::clamp(o.width, 64, 16384), h = std::clamp(o.height, 64, 16384);

    const bool esOnly = EsOnly();
    if (const char* gl = std::getenv("VELMORA_GL"); gl && *gl && !esOnly)
        std::fprintf(stderr, "velmora: VELMORA_GL='%s' is not 'es'; trying every GL\n", gl);
    std::string reasons;
    for (const Attempt& a : kAttempts) {
        if (esOnly && a.kind != ContextKind::Es30) continue;
        for (int depth : {24, 16}) {
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            w, h, flags);
            if (!impl->window) {
                reasons += std::string(a.name) + " window (depth " + std::to_string(depth) +
                           "): " + SDL_GetError() + "\n";
                continue;
            }
            impl->context = SDL_GL_CreateContext(impl->window);
            if (impl->context) {
                impl->kind = a.kind;
                break;
            }
            reasons +=
                std::string(a.name) + " (depth " + std::to_string(depth) + "): " + SDL_GetError() + "\n";
            SDL_DestroyWindow(impl->window);
            impl->window = nullptr;
        }
        if (impl->context) break;
    }
    if (!impl->context) {
        error = "no OpenGL context could be made:\n" + reasons;
        Close();
        return false;
    }
    if (!reasons.empty())
        std::fprintf(stderr, "velmora: fell back to another GL context:\n%s", reasons.c_str());
    SDL_GL_MakeCurrent(impl->window, impl->context);

    impl->swapInterval = 0;
    if (o.vsync) {
        if (SDL_GL_SetSwapInterval(-1) == 0) {
            impl->swapInterval = -1;
        } else if (SDL_GL_SetSwapInterval(1) == 0) {
            impl->swapInterval = 1;
        } else {
            std::fprintf(stderr, "velmora: no vsync (%s); drawing is paced to the display's rate\n",
                         SDL_GetError());
            SDL_GL_SetSwapInterval(0);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    impl->fullscreen = o.fullscreen;
    impl->ReadSizes();
    impl->minimized = false;
    impl->focused = true;
    impl->fingerUsed.fill(false);
    // Pads are optional: without the subsystem the game simply has none. Pads already plugged
    // in arrive as added events, like hot-plugged ones.
    if (!impl->padsReady) impl->padsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return true;
}

void Window::PollEvents(std::vector<InputEvent>& out) {
    // For a while after each change the sizes are read again once a frame: a change no event
    // told (a fullscreen request the display did not follow) is told as a resize.
    if (impl->window && impl->recheck > 0 && (--impl->recheck, impl->ReadSizes())) {
        InputEvent resized;
        resized.type = InputEvent::Type::WindowResized;
        resized.width = impl->drawableW;
        resized.height = impl->drawableH;
        out.push_back(resized);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = InputEvent::Type::Quit;
                out.push_back(ev);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Impl::Change(impl->minimized, true, InputEvent::Type::WindowMinimized, out);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Impl::Change(impl->minimized, false, InputEvent::Type::WindowRestored, out);
                break;
            case SDL_WINDOWEVENT:
                impl->Translate(e.window, out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = int(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                if (e.type == SDL_KEYDOWN && !ev.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                out.push_back(ev);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                impl->TranslatePointer(e, out);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                impl->TranslatePad(e, out);
                break;
            default:
                break;
        }
    }
}

void Window::Impl::Change(bool& state, bool to, InputEvent::Type type, std::vector<InputEvent>& out) {
    if (state == to) return;
    state = to;
    InputEvent ev;
    ev.type = type;
    out.push_back(ev);
}

void Window::Impl::Translate(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ReadSizes();
            recheck = kRecheckFrames;
            ev.type = InputEvent::Type::WindowResized;
            ev.width = drawableW;
            ev.height = drawableH;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Change(minimized, true, InputEvent::Type::WindowMinimized, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Change(minimized, false, InputEvent::Type::WindowRestored, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Change(focused, false, InputEvent::Type::FocusLost, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Change(focused, true, InputEvent::Type::FocusGained, out);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            ev.type = InputEvent::Type::PointerLeft;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            ev.type = InputEvent::Type::Quit;
            out.push_back(ev);
            break;
        default:
            break;
    }
}

// The mouse (the left button only; SDL's mouse copies of touches are dropped) and fingers.
void Window::Impl::TranslatePointer(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            ev.type =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.position = FromWindow(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEvent::Type::PointerMove;
            ev.position = FromWindow(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEvent::Type::Wheel;
            ev.value = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
            break;
        default: {  // a finger
            int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            ev.pointerId = id;
            ev.touch = true;
            ev.position = FromNormalised(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERUP) Release(id);
            break;
        }
    }
    out.push_back(ev);
}

void Window::Impl::TranslatePad(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            ev.type = InputEvent::Type::GamepadRemoved;
            ev.pad = e.cdevice.which;
            break;
        case SDL_CONTROLLERAXISMOTION:
            ev.axis = AxisOf(e.caxis.axis);
            if (ev.axis < 0) return;
            ev.type = InputEvent::Type::GamepadAxis;
            ev.pad = e.caxis.which;
            ev.value = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            break;
        default:  // a button
            ev.button = ButtonOf(e.cbutton.button);
            if (ev.button < 0) return;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                         : InputEvent::Type::GamepadButtonUp;
            ev.pad = e.cbutton.which;
            break;
    }
    out.push_back(ev);
}

void Window::SwapBuffers() {
    if (impl->window) SDL_GL_SwapWindow(impl->window);
}

Vector2 Window::GetPixelRatio() const {
    if (!impl->window) return {1, 1};
    int ww, wh, dw, dh;
    impl->Sizes(ww, wh, dw, dh);
    return {float(std::max(1, dw)) / float(ww), float(std::max(1, dh)) / float(wh)};
}

int Window::DrawableWidth() const {
    return impl->window ? impl->drawableW : 0;
}

int Window::DrawableHeight() const {
    return impl->window ? impl->drawableH : 0;
}

void Window::SetSize(int width, int height) {
    if (!impl->window) return;
    SDL_SetWindowSize(impl->window, std::clamp(width, 64, 16384), std::clamp(height, 64, 16384));
    impl->recheck = Impl::kRecheckFrames;
    impl->ReadSizes();
}

void Window::SetFullscreen(bool on) {
    if (!impl->window) return;
    if (SDL_SetWindowFullscreen(impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        impl->fullscreen = on;
    else
        std::fprintf(stderr, "velmora: fullscreen refused: %s\n", SDL_GetError());
    impl->recheck = Impl::kRecheckFrames;
    impl->ReadSizes();
}

bool Window::IsFullscreen() const {
    return impl->fullscreen;
}

Window::ContextKind Window::GetContextKind() const {
    return impl->kind;
}

int Window::GetSwapInterval() const {
    return impl->swapInterval;
}

double Window::RefreshRate() const {
    if (!impl->window) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(impl->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

std::string Window::RendererName() const {
    if (!impl->context) return {};
    // Through SDL's loader: the window knows no GL headers.
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return {};
    constexpr unsigned int kRenderer = 0x1F01, kVersion = 0x1F02;  // GL_RENDERER, GL_VERSION
    const unsigned char* renderer = get(kRenderer);
    const unsigned char* version = get(kVersion);
    std::string name = renderer ? reinterpret_cast<const char*>(renderer) : "unknown renderer";
    if (version) name += std::string(", ") + reinterpret_cast<const char*>(version);
    return name;
}

double Window::Now() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency;
}

bool Window::EsOnly() {
    const char* gl = std::getenv("VELMORA_GL");
    return gl && std::string_view(gl) == "es";
}

bool Window::ParseSize(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() ||
        b.ptr != text.data() + text.size())
        return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace Engine
