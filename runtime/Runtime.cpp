#include "runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/render/Viewport.h"
#include "engine/resources/ResourceError.h"
#include "engine/store/SaveFolder.h"
#include "engine/window/DrawPacer.h"
#include "engine/window/FramePacer.h"
#include "framework/utils/Trace.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/OcMessage.h"
#include "platform/i18n/I18NManager.h"
#include "runtime/LanguageCheck.h"
#include "runtime/PictureFolder.h"
#include "runtime/SaveFiles.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace App {

namespace {
constexpr int kKeyF12 = 0x40000045;  // SDLK_F12

std::filesystem::path DataDir(const Options& o, std::FILE* log) {
    std::optional<std::filesystem::path> flag;
    if (o.dataDir) flag = *o.dataDir;
    std::string error;
    if (auto dir = Engine::Resources::FindDataDir(Engine::Resources::SystemLocations(flag), &error))
        return *dir;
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
// An autoplay run (and a soak, a probe, a benchmark) plays on a fresh save in memory unless a
// folder is named: the player's own progress is not the autopilot's to move on.
bool PlaysOnItsOwn(const Options& o) {
    const char* env = std::getenv("VELMORA_SAVE_DIR");
    return o.autoplay && !o.saveDir && !(env && *env);
}

std::unique_ptr<Engine::Store> OpenStore(const Options& o, std::FILE* log) {
    if (PlaysOnItsOwn(o)) return Engine::Store::InMemory();
    const char* env = std::getenv("VELMORA_SAVE_DIR");
    const char* named = o.saveDir ? "--save-dir" : env && *env ? "VELMORA_SAVE_DIR" : nullptr;
    std::string dir = o.saveDir ? *o.saveDir : Engine::Store::DefaultSaveDir();
    if (std::string reason; named && !Engine::SaveFolder::Ensure(dir, reason))
        throw StartError("save folder " + dir + " (" + named + ") cannot be used: " + reason, 2);
    return Engine::Store::Open(dir, Engine::Store::Options{.log = log});
}

// A replay that cannot be played stops the start, naming the file and what is wrong with it.
std::unique_ptr<ReplayPlayer> OpenReplay(const Options& o) {
    if (!o.replay) return nullptr;
    ReplayFile::Parsed parsed = ReplayFile::Load(*o.replay);
    if (!parsed.file) throw StartError("replay " + *o.replay + ": " + parsed.error, 2);
    if (parsed.file->version != VELMORA_VERSION)
        throw StartError("replay " + *o.replay + ": recorded by velmora " + parsed.file->version +
                             "; this is velmora " VELMORA_VERSION
                             ", and a replay plays back only on the version "
                             "that recorded it",
                         2);
    return std::make_unique<ReplayPlayer>(std::move(*parsed.file), *o.replay);
}

// A replay starts as the recorded run did; a recording draws the seed it must write down.
Options Settled(const Options& o, const ReplayPlayer* player) {
    // Before anything is opened: an output over the save folder's own files is refused.
    SaveFiles::RefuseOutputsOver(o, o.saveDir ? *o.saveDir : Engine::Store::DefaultSaveDir());
    Options s = o;
    if (!player) {
        if (s.record && !s.seed) s.seed = Engine::Random::EntropySeed();
        return s;
    }
    const ReplayFile& f = player->File();
    s.seed = f.seed;
    s.now = f.wallFixed ? std::optional<int64_t>(f.wall) : std::nullopt;
    s.endless = f.endless;
    s.noAds = f.noAds;
    s.lang = f.language;
    s.windowWidth =
        std::clamp(int(std::lround(f.screen.width / f.screen.ratioX)), 64, ReplayFile::kMaxScreen);
    s.windowHeight =
        std::clamp(int(std::lround(f.screen.height / f.screen.ratioY)), 64, ReplayFile::kMaxScreen);
    return s;
}

// The progress the recorded run started from, in memory: a replay never touches a save folder.
std::unique_ptr<Engine::Store> ReplayStore(const ReplayPlayer& player) {
    std::unique_ptr<Engine::Store> store = Engine::Store::InMemory();
    for (const ReplayFile::Entry& e : player.File().store) {
        bool kept = false;
        if (const int32_t* i = std::get_if<int32_t>(&e.value)) kept = store->SetInt(e.key, *i);
        if (const float* x = std::get_if<float>(&e.value)) kept = store->SetFloat(e.key, *x);
        if (const std::string* t = std::get_if<std::string>(&e.value)) kept = store->SetString(e.key, *t);
        if (!kept)
            throw StartError("replay " + player.Name() + ": the key '" + e.key + "' cannot be stored", 2);
    }
    return store;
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
    : player(OpenReplay(o)),
      options(Settled(o, player.get())),
      log(logTo),
      resources(DataDir(options, logTo)),
      random(options.seed ? *options.seed : Engine::Random::EntropySeed()),
      store(player ? ReplayStore(*player) : OpenStore(options, logTo)),
      locale(ChosenLocale(options, logTo)),
      audio(Engine::CreateAudioSystem(
          Engine::AudioOptions{.headless = options.headless, .clock = &clock, .log = logTo})) {
    if (options.now) {
        clock.FixWall(*options.now);
    } else if (player || options.record) {
        // Unfixed, a recorded run's wall clock moves with its frames, so a replay meets it again.
        wallStart = player ? player->File().wall
                           : std::clamp<int64_t>(Engine::Clock::SystemNowUtc(), 0,
                                                 std::numeric_limits<int32_t>::max());
        clock.SetWallSource([this] { return wallStart + int64_t(loop.FrameCount() / 60); });
    }
    if (player) replayScreen = player->File().screen;
    if (options.seed) tweens.SetSeed(*options.seed);
    services = MakeServices();
    scope = std::make_unique<Engine::ServicesScope>(services);
    if (options.trace) {
        std::string error;
        if (!Korvo::Trace::Open(*options.trace, &error)) throw StartError(error, 2);
    }
    if (options.record) {
        std::string error;
        recorder = Recorder::Open(*options.record, error);
        if (!recorder) throw StartError("cannot record to " + *options.record + ": " + error, 2);
    }
    audio->Attach(scene);
    loop.SetStage(Engine::Loop::Slot::Clock, &clockStage);
    loop.SetStage(Engine::Loop::Slot::PhysicsStep, physics.StepStage());
    loop.SetStage(Engine::Loop::Slot::PhysicsEvents, physics.EventsStage());
    loop.SetStage(Engine::Loop::Slot::Input, &inputStage);
    loop.SetStage(Engine::Loop::Slot::Tweens, &tweenStage);
    loop.SetStage(Engine::Loop::Slot::Presentation, &presentationStage);
}

Runtime::~Runtime() {
    SaveProgress();
    Korvo::Application::AdsManager::Instance().SetSide(nullptr);
    tweens.KillAll();
    audio->Detach();
    if (!replayFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder, ec);
    }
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
            // Nothing the game could do would show it: the player's to fix, as a wrong data folder.
            if (error == Engine::Window::kNoDisplay)
                throw StartError("cannot open a window: no display (use --headless, or run under a display)",
                                 2);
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
    if (player || PlaysOnItsOwn(options)) {
        // Its event log and leaderboard go to a folder of its own, never the player's.
        std::string folder = (std::filesystem::temp_directory_path() / "velmora-replay-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            throw StartError(
                (player ? "replay " + player->Name() : std::string("autoplay")) + ": no temporary folder", 2);
        phoneSettings.saveDir = replayFolder = folder;
    }
    phoneSettings.noAds = options.noAds;
    // The stand-ins change how long an interstitial holds a run up: a recording, its replay and
    // the autopilot always run without them, so their runs stay the same either way.
    phoneSettings.standIns =
        (options.adStandIns || Korvo::Application::Android::DesktopSide::StandInsAskedFor()) && !player &&
        !recorder && !options.autoplay;
    phone =
        std::make_unique<Korvo::Application::Android::DesktopSide>(scene, messages, std::move(phoneSettings));
    Korvo::Application::AdsManager::Instance().SetSide(phone.get());
    scene.CreateObject("OcMessage").AddComponent<Korvo::Application::OcMessage>();
    if (recorder) WriteHead();
    // Data the game cannot start without (a catalogue breaking its rules) is the installer's
    // to fix, like a wrong data folder.
    try {
        if (build) build(scene);
        physics.Reserve();
    } catch (const Engine::ResourceError& e) {
        throw StartError(e.what(), 2);
    }
    return true;
}

bool Runtime::FrameLimitReached() const {
    if (player) {
        uint64_t end = player->File().endFrame;
        if (options.frames) end = std::min<uint64_t>(end, uint64_t(*options.frames));
        return loop.FrameCount() >= end;
    }
    int limit = options.frames.value_or(options.headless ? 60 : 0);
    return limit > 0 && loop.FrameCount() >= uint64_t(limit);
}

void Runtime::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    if (Records(1))
        recorder->Change({uint32_t(loop.FrameCount()),
                          paused ? ReplayFile::Change::Kind::PAUSE : ReplayFile::Change::Kind::RESUME,
                          {}});
    // Going to the background is where a phone may kill the game: keep what was played.
    if (paused) SaveProgress();
    scene.SendApplicationPause(paused);
    scene.SendApplicationFocus(!paused);
}

bool Runtime::SaveProgress() {
    // A failed save keeps its writes for the next one; the store says why, once, in the log.
    return !store || !store->HasPendingWrites() || store->Save();
}

bool Runtime::Handle(const Engine::InputEvent& e) {
    using T = Engine::InputEvent::Type;
    switch (e.type) {
        case T::Quit:
            quit = true;
            return true;
        case T::WindowMinimized:
        case T::FocusLost:
            if (!player) SetPaused(true);  // a replay pauses where the recording did
            return true;
        case T::WindowRestored:
        case T::FocusGained:
            if (!player) SetPaused(false);
            return true;
        case T::KeyDown:
            if (e.key != kKeyF12) return false;
            if (!e.repeat) pictureWanted = true;
            return true;
        default:
            return false;
    }
}

ReplayFile::Screen Runtime::LogicScreen() {
    if (replayScreen) return *replayScreen;
    if (options.headless) return {Engine::View::kDesignWidth, Engine::View::kDesignHeight, 1, 1};
    const Engine::Vector2 ratio = window.GetPixelRatio();
    return {window.DrawableWidth(), window.DrawableHeight(), ratio.x, ratio.y};
}

void Runtime::ApplyScreen(const ReplayFile::Screen& s) {
    renderScene.SetScreenSize(s.width, s.height);
    ui.SetScreenArea(renderScene.GetGameRect());
    input.SetScreenSize({float(s.width), float(s.height)});
    input.SetPixelRatio({s.ratioX, s.ratioY});
}

void Runtime::Draw() {
    if (!backend) return;
    // A replay's logic keeps the recorded screen; its window only shows it.
    const ReplayFile::Screen screen = LogicScreen();
    ApplyScreen(screen);
    if (screen != recordedScreen && Records(1)) {
        recorder->Change({uint32_t(loop.FrameCount()), ReplayFile::Change::Kind::SCREEN, screen});
        recordedScreen = screen;
    }
    const int w = options.headless ? screen.width : window.DrawableWidth();
    const int h = options.headless ? screen.height : window.DrawableHeight();
    backend->BeginFrame(w, h);
    backend->DrawScene(renderScene);
    backend->DrawUI(ui.Build(scene));
    backend->EndFrame();
}

void Runtime::SavePicture() {
    pictureWanted = false;
    std::string reason;
    const std::filesystem::path saveDir =
        options.saveDir ? *options.saveDir : Engine::Store::DefaultSaveDir();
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
            // A replay takes its input from the recording only.
            for (const Engine::InputEvent& e : events)
                if (!Handle(e) && !player) input.Queue(e);
            double now = realTime.now();
            steps = pacer.Advance(now - last);
            // The first picture is of the first logic frame: before it every screen is still
            // as built, shown at once.
            if (loop.FrameCount() == 0) steps = std::max(steps, 1);
            last = now;
        }
        for (int i = 0; i < steps && !FrameLimitReached(); ++i) StepOnce();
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
        if (log)
            std::fprintf(log, "velmora: screenshot not written: the run ended before frame %d\n", shotFrame);
        return 1;
    }
    return 0;
}

void Runtime::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepOnce();
}

// A replay's pauses and screen changes land between frames, where the window's did.
void Runtime::StepOnce() {
    if (player)
        player->ChangesBefore(uint32_t(loop.FrameCount()), [this](const ReplayFile::Change& c) {
            if (c.kind == ReplayFile::Change::Kind::SCREEN) {
                replayScreen = c.screen;
                ApplyScreen(c.screen);
            } else {
                SetPaused(c.kind == ReplayFile::Change::Kind::PAUSE);
            }
        });
    Records(0);
    loop.Step();
}

bool Runtime::Records(size_t items) {
    if (!recorder || recorder->Finished()) return false;
    if (recorder->Fits(uint32_t(loop.FrameCount()), items)) return true;
    // Past what a replay may hold, the recording ends where it is and the game goes on.
    std::string error;
    if (recorder->Finish(uint32_t(loop.FrameCount()), pathHash, error)) {
        if (log)
            std::fprintf(log, "velmora: the recording %s ends at frame %llu, as long as a replay may be\n",
                         recorder->Path().c_str(), static_cast<unsigned long long>(loop.FrameCount()));
    } else {
        recordingFailure = error;
    }
    return false;
}

void Runtime::InputStage::Run(float dt) {
    const uint32_t frame = uint32_t(runtime.loop.FrameCount());
    if (runtime.player) runtime.player->QueueInputs(frame, runtime.input);
    if (!runtime.input.Queued().empty() && runtime.Records(runtime.input.Queued().size()))
        runtime.recorder->Inputs(frame, runtime.input.Queued());
    runtime.input.Run(dt);
}

void Runtime::WriteHead() {
    ReplayFile head;
    head.version = VELMORA_VERSION;
    head.seed = options.seed.value_or(0);
    head.wallFixed = options.now.has_value();
    head.wall = options.now ? *options.now : wallStart;
    head.endless = options.endless;
    head.noAds = options.noAds;
    head.language = Korvo::Application::I18NManager::ChooseLanguage(locale);
    head.screen = recordedScreen = LogicScreen();
    for (auto& [key, value] : store->Entries()) head.store.push_back({key, value});
    recorder->Head(head);
}

void Runtime::CheckRun(std::string_view line) {
    const uint32_t frame = uint32_t(loop.FrameCount());
    if (Records(1)) recorder->Run(frame, line);
    if (player) player->Check(frame, line);
}

int Runtime::Finish(int code, std::FILE* out) {
    if (recorder) {
        std::string error = recordingFailure;
        if (!recorder->Finished()) recorder->Finish(uint32_t(loop.FrameCount()), pathHash, error);
        if (!error.empty()) {
            if (log)
                std::fprintf(log, "velmora: recording %s not written: %s\n", recorder->Path().c_str(),
                             error.c_str());
            return code == 0 ? 1 : code;
        }
    }
    if (!player) return code;
    const ReplayPlayer::Verdict v = player->Judge(uint32_t(loop.FrameCount()), pathHash);
    if (v.Same()) {
        if (out) std::fprintf(out, "replay %s: %s\n", player->Name().c_str(), v.text.c_str());
        return code;
    }
    if (log) std::fprintf(log, "velmora: replay %s: %s\n", player->Name().c_str(), v.text.c_str());
    return v.diverged && code == 0 ? 1 : code;
}

}  // namespace App
