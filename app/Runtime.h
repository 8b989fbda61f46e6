#pragma once
// Everything a run of the game owns: the engine's services, the window and the loop.
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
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

class Runtime {
public:
    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Opens the window (unless headless); false with a reason on stderr when nothing can draw.
    bool Start();
    // Runs until the window closes or the frame limit; returns the process exit code.
    int Run();

    Engine::Scene& GetScene() { return scene; }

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
    void Draw();
    bool FrameLimitReached() const;
    void SaveProgress();

    Options options;
    Engine::Clock clock;
    Engine::Random random;
    std::unique_ptr<Engine::Store> store;
    Engine::Resources resources;
    Engine::AssetCache assets{resources};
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
    std::unique_ptr<Engine::ServicesScope> scope;
    std::vector<Engine::InputEvent> events;
    bool paused = false;
    bool quit = false;
};

}  // namespace App
