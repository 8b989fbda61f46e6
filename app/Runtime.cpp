#include "app/Runtime.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/LanguageCheck.h"
#include "app/PictureFolder.h"
#include "engine/render/Viewport.h"
#include "engine/resources/ResourceError.h"
#include "engine/store/SaveFolder.h"
#include "engine/window/DrawPacer.h"
#include "engine/window/FramePacer.h"
#include "framework/utils/Trace.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/OcMessage.h"

namespace App {

namespace {
constexpr int kKeyF12 = 0x40000045;  // SDLK_F12

std::filesystem::path DataDir(const Options& o, std::FILE* log) {
    std::optional<std::filesystem::path> flag;
    if (o.dataDir) flag = *o.dataDir;
    std::string error;
    if (auto dir = Engine::Resources::FindDataDir(Engine::Resources::SystemLocations(flag), &error)) return *dir;
    if (!error.empty()) throw StartError(error, 2);
    const std::string searched =
        "no data folder found (--data-dir, VELMORA_DATA_DIR, data/ beside the program, share/velmora of its "
        "install prefix)";
    // Without its catalogue the game cannot start; a build folder's data/ is what a run from it means.
    if (!Engine::Resources::HoldsData("data")) throw StartError(searched, 2);
    if (log) std::fprintf(log, "velmora: %s; using data/ in the current folder\n", searched.c_str());
    return "data";
}

// A save folder the player named that cannot be used is theirs to fix, like a wrong data folder:
// playing a session that is never saved would hide the mistake. Without one, the store says so
// and keeps the session in memory.
std::unique_ptr<Engine::Store> OpenStore(const Options& o) {
    const char* env = std::getenv("VELMORA_SAVE_DIR");
    const char* named = o.saveDir ? "--save-dir" : env && *env ? "VELMORA_SAVE_DIR" : nullptr;
    std::string dir = o.saveDir ? *o.saveDir : Engine::Store::DefaultSaveDir();
    if (std::string reason; named && !Engine::SaveFolder::Ensure(dir, reason))
        throw StartError("save folder " + dir + " (" + named + ") cannot be used: " + reason, 2);
    return Engine::Store::Open(dir);
}

Engine::Locale ChosenLocale(const Options& o, std::FILE* log) {
    Engine::Locale locale = Engine::Locale::FromSystem(o.lang);
    if (std::string note = CheckLanguage(locale); !note.empty() && log)
        std::fprintf(log, "velmora: %s\n", note.c_str());
    return locale;
}
}  // namespace

Runtime::RealTime Runtime::RealTime::System() {
    return {[] { return Engine::Window::Now(); },
            [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

// The data folder is settled first: a wrong one is the player's to fix before anything is created.
Runtime::Runtime(const Options& o, std::FILE* logTo)
    : options(o),
      log(logTo),
      resources(DataDir(o, logTo)),
      random(o.seed ? *o.seed : Engine::Random::EntropySeed()),
      store(OpenStore(o)),
      locale(ChosenLocale(o, logTo)),
      audio(Engine::CreateAudioSystem(Engine::AudioOptions{.headless = o.headless, .clock = &clock, .log = logTo})) {
    if (o.now) clock.FixWall(*o.now);
    if (o.seed) tweens.SetSeed(*o.seed);
    services = MakeServices();
    scope = std::make_unique<Engine::ServicesScope>(services);
    if (o.trace) {
        std::string error;
        if (!Korvo::Trace::Open(*o.trace, &error)) throw StartError(error, 2);
    }
    audio->Attach(scene);
    loop.SetStage(Engine::Loop::Slot::Clock, &clockStage);
    loop.SetStage(Engine::Loop::Slot::PhysicsStep, physics.StepStage());
    loop.SetStage(Engine::Loop::Slot::PhysicsEvents, physics.EventsStage());
    loop.SetStage(Engine::Loop::Slot::Input, &input);
    loop.SetStage(Engine::Loop::Slot::Tweens, &tweenStage);
    loop.SetStage(Engine::Loop::Slot::Presentation, &presentationStage);
}

Runtime::~Runtime() {
    SaveProgress();
    Korvo::Application::AdsManager::Instance().SetSide(nullptr);
    tweens.KillAll();
    audio->Detach();
}

Engine::Services Runtime::MakeServices() {
    Engine::Services s;
    s.scene = &scene;
    s.loop = &loop;
    s.clock = &clock;
    s.random = &random;
    s.store = store.get();
    s.resources = &resources;
    s.assets = &assets;
    s.audio = audio.get();
    s.physics = &physics;
    s.input = &input;
    s.messages = &messages;
    s.locale = &locale;
    s.tweens = &tweens;
    return s;
}

bool Runtime::Start(const SceneBuilder& build) {
    if (options.headless) {
        backend = std::make_unique<Engine::NullRenderer>();
    } else {
        Engine::WindowOptions w;
        w.width = options.windowWidth;
        w.height = options.windowHeight;
        w.fullscreen = options.fullscreen;
        std::string error;
        if (!window.Open(w, error)) {
            if (log) std::fprintf(log, "velmora: cannot open a window: %s (try --headless)\n", error.c_str());
            return false;
        }
        backend = Engine::CreateGLRenderer(error);
        if (!backend) {
            if (log) std::fprintf(log, "velmora: cannot draw: %s (try --headless)\n", error.c_str());
            return false;
        }
    }
    // The phone side answers ads and records analytics; OcMessage receives its answers.
    Korvo::Application::Android::DesktopSideSettings phoneSettings;
    phoneSettings.saveDir = options.saveDir ? *options.saveDir : Engine::Store::DefaultSaveDir();
    phoneSettings.noAds = options.noAds;
    phone = std::make_unique<Korvo::Application::Android::DesktopSide>(scene, messages, std::move(phoneSettings));
    Korvo::Application::AdsManager::Instance().SetSide(phone.get());
    scene.CreateObject("OcMessage").AddComponent<Korvo::Application::OcMessage>();
    // Data the game cannot start without (a catalogue breaking its rules) is the installer's
    // to fix, like a wrong data folder.
    try {
        if (build) build(scene);
    } catch (const Engine::ResourceError& e) {
        throw StartError(e.what(), 2);
    }
    return true;
}

bool Runtime::FrameLimitReached() const {
    int limit = options.frames.value_or(options.headless ? 60 : 0);
    return limit > 0 && loop.FrameCount() >= uint64_t(limit);
}

void Runtime::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    // Going to the background is where a phone may kill the game: keep what was played.
    if (paused) SaveProgress();
    scene.SendApplicationPause(paused);
    scene.SendApplicationFocus(!paused);
}

bool Runtime::SaveProgress() {
    if (!store || !store->HasPendingWrites() || store->Save()) return true;
    if (log) std::fprintf(log, "velmora: progress could not be saved\n");
    return false;
}

bool Runtime::Handle(const Engine::InputEvent& e) {
    using T = Engine::InputEvent::Type;
    switch (e.type) {
        case T::Quit:
            quit = true;
            return true;
        case T::WindowMinimized:
        case T::FocusLost:
            SetPaused(true);
            return true;
        case T::WindowRestored:
        case T::FocusGained:
            SetPaused(false);
            return true;
        case T::KeyDown:
            if (e.key != kKeyF12) return false;
            if (!e.repeat) pictureWanted = true;
            return true;
        default:
            return false;
    }
}

void Runtime::Draw() {
    if (!backend) return;
    int w = options.headless ? Engine::View::kDesignWidth : window.DrawableWidth();
    int h = options.headless ? Engine::View::kDesignHeight : window.DrawableHeight();
    renderScene.SetScreenSize(w, h);
    ui.SetScreenArea(renderScene.GetGameRect());
    input.SetScreenSize({float(w), float(h)});
    if (!options.headless) input.SetPixelRatio(window.GetPixelRatio());
    backend->BeginFrame(w, h);
    backend->DrawScene(renderScene);
    backend->DrawUI(ui.Build(scene));
    backend->EndFrame();
}

void Runtime::SavePicture() {
    pictureWanted = false;
    std::string reason;
    const std::filesystem::path saveDir = options.saveDir ? *options.saveDir : Engine::Store::DefaultSaveDir();
    std::filesystem::path file;
    if (auto dir = PictureFolder::Choose([](const char* name) { return std::getenv(name); }, saveDir, reason);
        !dir.empty())
        file = PictureFolder::Reserve(dir, clock.WallNowLocal(), reason);
    if (!file.empty() && !Engine::WriteScreenshot(*backend, file.string(), reason)) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        file.clear();
    }
    if (!log) return;
    if (file.empty())
        std::fprintf(log, "velmora: picture not saved: %s\n", reason.c_str());
    else
        std::fprintf(log, "velmora: picture saved to %s\n", file.c_str());
}

int Runtime::Run() {
    const int shotFrame = options.frames.value_or(1);
    Engine::FramePacer pacer;
    // Without vsync a swap returns at once: hold each picture back to the display's rate.
    std::optional<Engine::DrawPacer> drawPacer;
    if (!options.headless && window.GetSwapInterval() == 0)
        drawPacer.emplace(window.RefreshRate(), realTime.now, realTime.sleep);
    double last = realTime.now();
    while (!quit && !FrameLimitReached()) {
        int steps = 1;
        if (!options.headless) {
            events.clear();
            window.PollEvents(events);
            for (const Engine::InputEvent& e : events)
                if (!Handle(e)) input.Queue(e);
            double now = realTime.now();
            steps = pacer.Advance(now - last);
            last = now;
        }
        for (int i = 0; i < steps && !FrameLimitReached(); ++i) loop.Step();
        Draw();
        if (options.screenshot && loop.FrameCount() >= uint64_t(shotFrame)) {
            std::string error;
            if (!Engine::WriteScreenshot(*backend, *options.screenshot, error)) {
                if (log) std::fprintf(log, "velmora: screenshot not written: %s\n", error.c_str());
                return 1;
            }
            return 0;
        }
        if (pictureWanted) SavePicture();
        if (!options.headless) {
            window.SwapBuffers();
            if (drawPacer) drawPacer->Wait();
        }
    }
    if (options.screenshot) {
        if (log) std::fprintf(log, "velmora: screenshot not written: the run ended before frame %d\n", shotFrame);
        return 1;
    }
    return 0;
}

}  // namespace App
