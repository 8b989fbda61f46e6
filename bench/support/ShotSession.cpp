#include "bench/support/ShotSession.h"

#include <cstdio>

#include "engine/render/RenderBackend.h"
#include "runtime/FreeGames.h"

namespace Bench {

ShotSession::ShotSession(int argc, char** argv, const char* name,
                         const std::function<void(App::Options&)>& adjust) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [LANGUAGE]\n", name);
        exitCode = 2;
        return;
    }
    out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / (std::string(name) + "-save");
    std::filesystem::remove_all(save);
    App::Options o;
    o.seed = 4;
    o.now = 1700000000;
    o.saveDir = save.string();
    if (argc > 2) {
        o.lang = argv[2];
        suffix = std::string("_") + argv[2];
    }
    if (adjust) adjust(o);
    runtime = std::make_unique<App::Runtime>(o);
    if (!runtime->Start([this](Engine::Scene& s) {
            game = Korvo::Application::Scene::BuildGameScene(s);
            App::OfferFreeGames(*runtime, *game.controller);
        })) {
        exitCode = 1;
        return;
    }
    ready = true;
}

void ShotSession::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime->Step();
        runtime->Draw();
    }
}

void ShotSession::Shot(const char* name) {
    runtime->Draw();
    std::string error;
    std::string path = (out / (std::string(name) + suffix + ".png")).string();
    if (!Engine::WriteScreenshot(*runtime->GetBackend(), path, error))
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
}

}  // namespace Bench
