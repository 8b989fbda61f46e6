#pragma once
// Everything a run of the game owns: the engine's services, the window and the loop. The
// executable, tests and benchmarks drive the same runtime: construct it with Options (seed,
// save and data folders, --now, headless), Start() it with a scene builder, then either Run()
// it or Step() logic frames and Draw() as they like. One runtime at a time: it installs its
// services for the process.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/StartError.h"
#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/ClockStage.h"
#include "engine/tween/Manager.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"
#include "platform/android/DesktopSide.h"

namespace App {

// Makes the scene's objects; the runtime's services are current while it runs.
using SceneBuilder = std::function<void(Engine::Scene&)>;

class Runtime {
public:
    // Real time for pacing a windowed run: monotonic seconds, and a sleep of about that long.
    struct RealTime {
        std::function<double()> now;
        std::function<void(double)> sleep;
        static RealTime System();
    };

    // A data folder that was named but cannot be used is a StartError with exit code 2.
    // Notes about the run (no sound device, an unknown language) go to log.
    explicit Runtime(const Options& options, std::FILE* log = stderr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Opens the window (unless headless) and the phone side, then builds the scene; false with
    // a reason in the log when nothing can draw.
    bool Start(const SceneBuilder& build);

    // Logic frames without drawing or window events, as fast as they go.
    void Step(int frames = 1) { loop.Step(frames); }
    // One picture of the current state (to the null renderer when headless).
    void Draw();
    // Runs until the window closes, Quit() or the frame limit; returns the process exit code.
    int Run();
    void Quit() { quit = true; }
    // Where Run() takes its real time from (tests inject theirs).
    void SetRealTime(RealTime time) { realTime = std::move(time); }

    const Options& GetOptions() const { return options; }
    const Engine::Services& GetServices() const { return services; }
    Engine::Scene& GetScene() { return scene; }
    Engine::Loop& GetLoop() { return loop; }
    Engine::Clock& GetClock() { return clock; }
    Engine::Random& GetRandom() { return random; }
    Engine::Store& GetStore() { return *store; }
    Engine::Resources& GetResources() { return resources; }
    Engine::Input& GetInput() { return input; }
    Engine::RenderScene& GetRenderScene() { return renderScene; }
    Engine::UI::UISystem& GetUI() { return ui; }
    Engine::Window& GetWindow() { return window; }
    // Null before Start().
    Engine::RenderBackend* GetBackend() { return backend.get(); }
    // The phone side answering ads, analytics and the leaderboard; null before Start().
    Korvo::Application::Android::DesktopSide* GetPhone() { return phone.get(); }
    // Saves what the store holds; false (and a note in the log) when it cannot.
    bool SaveProgress();

private:
    // After the late-frame hooks: trails, particles and visibility, then sounds follow their objects.
    struct PresentationStage : Engine::FrameStage {
        Engine::RenderScene& render;
        Engine::AudioSystem& audio;
        PresentationStage(Engine::RenderScene& r, Engine::AudioSystem& a) : render(r), audio(a) {}
        void Run(float dt) override {
            render.Run(dt);
            audio.Update();
        }
    };

    Engine::Services MakeServices();
    // Platform events that concern the application rather than the pointer.
    bool Handle(const Engine::InputEvent& e);
    void SetPaused(bool paused);
    // F12: a picture of the frame just drawn, under a new name in the pictures folder.
    void SavePicture();
    bool FrameLimitReached() const;

    Options options;
    std::FILE* log;
    Engine::Resources resources;
    Engine::Clock clock;
    Engine::Random random;
    std::unique_ptr<Engine::Store> store;
    Engine::AssetCache assets{resources, !options.headless};  // headless draws no picture
    Engine::Locale locale;
    Engine::Tween::Manager tweens;
    Engine::MessageQueue messages;
    Engine::Scene scene;
    Engine::Loop loop{scene, messages};
    std::unique_ptr<Engine::AudioSystem> audio;
    Engine::PhysicsWorld physics{scene};
    Engine::UI::UISystem ui;
    Engine::Input input{scene, ui.GetLayout()};
    Engine::RenderScene renderScene{scene};
    Engine::Window window;
    std::unique_ptr<Engine::RenderBackend> backend;
    std::unique_ptr<Korvo::Application::Android::DesktopSide> phone;
    Engine::ClockStage clockStage{clock};
    Engine::Tween::TweenStage tweenStage{tweens};
    PresentationStage presentationStage{renderScene, *audio};
    Engine::Services services;
    std::unique_ptr<Engine::ServicesScope> scope;
    RealTime realTime = RealTime::System();
    std::vector<Engine::InputEvent> events;
    bool paused = false;
    bool quit = false;
    bool pictureWanted = false;
};

}  // namespace App
