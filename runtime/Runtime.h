#pragma once
// Everything a run of the game owns: the engine's services, the window and the loop. The
// executable, tests and benchmarks drive the same runtime: construct it with Options (seed,
// save and data folders, --now, headless), Start() it with a scene builder, then either Run()
// it or Step() logic frames and Draw() as they like. One runtime at a time: it installs its
// services for the process.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
#include "runtime/Options.h"
#include "runtime/Recorder.h"
#include "runtime/ReplayPlayer.h"
#include "runtime/StartError.h"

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
    void Step(int frames = 1);
    // One picture of the current state (to the null renderer when headless).
    void Draw();
    // Runs until the window closes, Quit() or the frame limit; returns the process exit code.
    int Run();
    void Quit() { quit = true; }
    // The application going to the background or coming back, as the window's focus and
    // minimize events say (between logic frames; a recording keeps it at its frame).
    void SetPaused(bool paused);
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
    // Saves what the store holds; false when it cannot (the store says why in the log).
    bool SaveProgress();

    // --record and --replay (runtime/ReplayFile.h). The game side reports each run's line as it ends
    // and, every frame, the hash of the ball's path so far: a recording writes them down, a
    // replay holds them against the recording.
    void CheckRun(std::string_view line);
    void SetPathHash(uint64_t hash) { pathHash = hash; }
    bool Recording() const { return recorder != nullptr; }
    const ReplayPlayer* Replaying() const { return player.get(); }
    // After the run: writes a recording's end line, or judges a replay (said in the log, and on
    // `out` when it went as recorded). Returns `code`, or 1 when the recording could not be
    // written or the replay went another way.
    int Finish(int code, std::FILE* out = stdout);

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

    // A replay's input events go in where live ones would, at the input stage.
    struct InputStage : Engine::FrameStage {
        Runtime& runtime;
        explicit InputStage(Runtime& r) : runtime(r) {}
        void Run(float dt) override;
    };

    Engine::Services MakeServices();
    void StepOnce();
    // The screen the logic sees: the window's, the design size headless, a replay's recorded one.
    ReplayFile::Screen LogicScreen();
    void ApplyScreen(const ReplayFile::Screen& screen);
    void WriteHead();
    // Whether a recording takes `items` more now; one that would outgrow a replay's limits ends.
    bool Records(size_t items);
    // Platform events that concern the application rather than the pointer.
    bool Handle(const Engine::InputEvent& e);
    // F12: a picture of the frame just drawn, under a new name in the pictures folder.
    void SavePicture();
    bool FrameLimitReached() const;

    std::unique_ptr<ReplayPlayer> player;  // first: a replay settles the options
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
    std::unique_ptr<Recorder> recorder;
    std::string recordingFailure;
    InputStage inputStage{*this};
    ReplayFile::Screen recordedScreen;
    std::optional<ReplayFile::Screen> replayScreen;
    // The phone side's files of a replay, or of an autoplay on no named folder; removed after.
    std::filesystem::path replayFolder;
    int64_t wallStart = 0;
    uint64_t pathHash = 0;
};

}  // namespace App
