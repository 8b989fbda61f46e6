#include "tools/autopilot/Session.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Tools {

using Korvo::Application::BcData;

namespace {
// Every session is the autopilot playing, whatever the command line said.
App::Options Autoplaying(App::Options options) {
    options.autoplay = true;
    return options;
}
}  // namespace

Session::Session(const App::Options& options, Settings s, std::FILE* log)
    : settings(s), runtime(Autoplaying(options), log) {}

bool Session::Start() {
    if (settings.level > 0) runtime.GetStore().SetInt(BcData::kLevel, settings.level);
    return runtime.Start([this](Engine::Scene& scene) {
        // The first picture settles the screen's size, which the steering's scale and the
        // touch area's hit test are made from; a headless run draws no other.
        runtime.Draw();
        game = Korvo::Application::Scene::BuildGameScene(scene);
        autoplay = &scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        // The menu's choice of the endless type, made before the first run is laid.
        if (settings.endless) game.controller->ChangeGameType(BcData::ENDLESS);
        autoplay->Setup(game, runtime.GetInput(), runtime.GetUI().GetLayout(), settings.autoplay,
                        runtime.GetServices().physics);
        autoplay->onRun = [this](const RunRecord& r) { OnRun(r); };
        autoplay->onDone = [this] { runtime.Quit(); };
    });
}

void Session::OnRun(const RunRecord& record) {
    if (!settings.out) return;
    char line[160];
    record.Format(line, sizeof line);
    std::fprintf(settings.out, "%s\n", line);
    std::fflush(settings.out);
}

void Session::Step(int frames) {
    runtime.Step(frames);
}

int Session::Run() {
    const App::Options& o = runtime.GetOptions();
    if (!o.headless) return runtime.Run();
    const uint64_t limit = o.frames ? uint64_t(*o.frames) : 0;
    while (!autoplay->Done() && (limit == 0 || runtime.GetLoop().FrameCount() < limit)) Step();
    return 0;
}

}  // namespace Tools
