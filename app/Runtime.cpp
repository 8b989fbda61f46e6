#include "app/Runtime.h"

#include <cstdio>
#include <filesystem>

#include "app/PreviewScene.h"
#include "engine/render/Viewport.h"
#include "engine/window/FramePacer.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/OcMessage.h"

namespace App {

namespace {
std::filesystem::path DataDir(const Options& o) {
    std::optional<std::filesystem::path> flag;
    if (o.dataDir) flag = *o.dataDir;
    if (auto dir = Engine::Resources::FindDataDir(Engine::Resources::SystemLocations(flag))) return *dir;
    std::fprintf(stderr, "velmora: no data folder found (--data-dir, VELMORA_DATA_DIR, data/ beside the program); "
                         "pictures and sounds will be missing\n");
    return flag.value_or("data");
}

std::unique_ptr<Engine::Store> OpenStore(const Options& o) {
    std::string dir = o.saveDir ? *o.saveDir : Engine::Store::DefaultSaveDir();
    return Engine::Store::Open(dir);
}
}  // namespace

Runtime::Runtime(const Options& o)
    : options(o),
      random(o.seed ? *o.seed : Engine::Random::EntropySeed()),
      store(OpenStore(o)),
      resources(DataDir(o)),
      locale(Engine::Locale::FromSystem(o.lang)),
      audio(Engine::CreateAudioSystem(o.headless, &clock)) {
    if (o.now) clock.FixWall(*o.now);
    if (o.seed) tweens.SetSeed(*o.seed);
    scope = std::make_unique<Engine::ServicesScope>(MakeServices());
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

bool Runtime::Start() {
    if (options.headless) {
        backend = std::make_unique<Engine::NullRenderer>();
    } else {
        Engine::WindowOptions w;
        w.width = options.windowWidth;
        w.height = options.windowHeight;
        w.fullscreen = options.fullscreen;
        std::string error;
        if (!window.Open(w, error)) {
            std::fprintf(stderr, "velmora: cannot open a window: %s (try --headless)\n", error.c_str());
            return false;
        }
        backend = Engine::CreateGLRenderer(error);
        if (!backend) {
            std::fprintf(stderr, "velmora: cannot draw: %s (try --headless)\n", error.c_str());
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
    BuildPreviewScene(scene);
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

void Runtime::SaveProgress() {
    if (store && store->HasPendingWrites() && !store->Save())
        std::fprintf(stderr, "velmora: progress could not be saved\n");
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
        default:
            return false;
    }
}

void Runtime::Draw() {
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

int Runtime::Run() {
    const int shotFrame = options.frames.value_or(1);
    Engine::FramePacer pacer;
    double last = Engine::Window::Now();
    while (!quit && !FrameLimitReached()) {
        int steps = 1;
        if (!options.headless) {
            events.clear();
            window.PollEvents(events);
            for (const Engine::InputEvent& e : events)
                if (!Handle(e)) input.Queue(e);
            double now = Engine::Window::Now();
            steps = pacer.Advance(now - last);
            last = now;
        }
        for (int i = 0; i < steps && !FrameLimitReached(); ++i) loop.Step();
        Draw();
        if (options.screenshot && loop.FrameCount() >= uint64_t(shotFrame)) {
            std::string error;
            if (!Engine::WriteScreenshot(*backend, *options.screenshot, error)) {
                std::fprintf(stderr, "velmora: screenshot not written: %s\n", error.c_str());
                return 1;
            }
            return 0;
        }
        if (!options.headless) window.SwapBuffers();
    }
    if (options.screenshot) {
        std::fprintf(stderr, "velmora: screenshot not written: the run ended before frame %d\n", shotFrame);
        return 1;
    }
    return 0;
}

}  // namespace App
