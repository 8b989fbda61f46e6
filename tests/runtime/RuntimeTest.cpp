// The runtime as tests and benchmarks drive it: headless, with their own seed and folders,
// stepped frame by frame.
#include "runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Viewport.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"
#include "runtime/LanguageCheck.h"
#include "runtime/PreviewScene.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/FullDisk.h"

namespace {

// Seed and wall clock are fixed so that a run can be repeated. The options hold only the folder's
// path, so the TempDir must outlive the Runtime; the tests declare it first, which makes it the
// last to be destroyed.
App::Options Headless(const TempDir& save, uint32_t seed = 7) {
    App::Options o;
    o.headless = true;
    o.seed = seed;
    o.now = 1700000000;
    o.saveDir = save.path.string();
    return o;
}

TEST(Runtime, BuildsTheSceneWithItsServicesAndStepsFrameByFrame) {
    TempDir save;
    App::Runtime runtime(Headless(save), nullptr);
    // Set inside the Start() callback and checked afterwards. It stays null if the callback does
    // not run, so the later comparison also proves that it did.
    Engine::Scene* seen = nullptr;
    ASSERT_TRUE(runtime.Start([&](Engine::Scene& scene) {
        seen = Engine::Services::Current().scene;
        EXPECT_EQ(&scene, &runtime.GetScene());
        EXPECT_EQ(Engine::Services::Current().store, &runtime.GetStore());
        App::BuildPreviewScene(scene);
    }));
    EXPECT_EQ(seen, &runtime.GetScene());
    Engine::GameObject* ball = runtime.GetScene().Find("ball");
    ASSERT_NE(ball, nullptr);
    const Engine::Vector3 before = ball->GetTransform().GetLocalPosition();
    // 30 frames give 0.5 seconds of game time, so one step is 1/60 second whatever the real time
    // taken.
    runtime.Step(30);
    EXPECT_EQ(runtime.GetLoop().FrameCount(), 30u);
    EXPECT_NEAR(runtime.GetClock().GameTime(), 0.5, 1e-6);
    // The wall clock still shows the value given in the options although half a second of game
    // time has passed.
    EXPECT_EQ(runtime.GetClock().WallNowUtc(), 1700000000);
    EXPECT_NE(ball->GetTransform().GetLocalPosition().x, before.x);  // the preview's tween moved it
    // Drawing has to work in a headless run too, so a backend must exist without a window.
    runtime.Draw();
    EXPECT_NE(runtime.GetBackend(), nullptr);
}

TEST(Runtime, TheSameSeedGivesTheSameRunAndProgressGoesToTheSaveFolder) {
    TempDir save;
    // Each call builds a runtime of its own on the same save folder and destroys it before
    // returning, so two never use the folder at once. Later calls find the progress of earlier
    // ones, so equal results also show that saved progress does not affect the random numbers.
    auto draws = [&](uint32_t seed) {
        App::Runtime runtime(Headless(save, seed), nullptr);
        // EXPECT is needed here because ASSERT returns without a value, which does not compile in
        // a lambda that returns a vector.
        EXPECT_TRUE(runtime.Start(nullptr));
        runtime.Step(10);
        runtime.GetStore().SetInt("best", int32_t(seed));
        EXPECT_TRUE(runtime.SaveProgress());
        // The elements of a braced list are evaluated from left to right, so the first draw is
        // always the first element.
        return std::vector<uint32_t>{runtime.GetRandom().NextUInt(), runtime.GetRandom().NextUInt()};
    };
    EXPECT_EQ(draws(11), draws(11));
    EXPECT_NE(draws(11), draws(12));
    // Only the file's existence is checked. The order in which the arguments of a comparison are
    // evaluated is unspecified, so which seed was stored last is not known.
    EXPECT_TRUE(std::filesystem::exists(save.path / "progress.db"));
}

using Support::FullDisk;

const auto Text = Support::FileText;

// Each pause saves; while saves fail the reason is said once, in the runtime's log, not at every pause.
TEST(Runtime, SavesFailingAtEveryPauseSayWhyOnce) {
    TempDir save;
    std::FILE* log = std::tmpfile();
    {
        App::Runtime runtime(Headless(save), log);
        ASSERT_TRUE(runtime.Start(nullptr));
        {
            // Saves fail for as long as this object lives. The end of its scope makes room again,
            // which the successful save after it depends on.
            FullDisk full;
            for (int pause = 0; pause < 3; ++pause) {
                // A different value at each pause, 40, 41 and 42, gives every save something new
                // to write.
                runtime.GetStore().SetInt("best", 40 + pause);
                runtime.SetPaused(true);
                runtime.SetPaused(false);
            }
            // A fourth failure: the caller still gets false although the log gains no further
            // line.
            EXPECT_FALSE(runtime.SaveProgress());
        }
        EXPECT_TRUE(runtime.SaveProgress());
    }
    // Read after the runtime has been destroyed, so anything it logs while closing is counted as
    // well.
    const std::string said = Text(log);
    std::fclose(log);
    auto count = [&](const std::string& part) {
        int n = 0;
        // The search resumes one character after each match, so each occurrence is counted once.
        for (auto at = said.find(part); at != std::string::npos; at = said.find(part, at + 1)) ++n;
        return n;
    };
    const std::string file = (save.path / "progress.db").string();
    EXPECT_EQ(count("could not save progress to " + file + " (the disk is full: no space left in " +
                    save.path.string() + ")"),
              1)
        << said;
    // Looks for the bare words as well, so a failure reported with a different reason or path
    // would raise the count.
    EXPECT_EQ(count("could not"), 1) << said;
    EXPECT_EQ(count("progress saved to " + file + " again"), 1) << said;
}

TEST(Runtime, ANamedDataFolderThatCannotBeUsedStopsTheStartWithCodeTwo) {
    TempDir root;
    std::filesystem::create_directories(root.path / "empty");
    for (const auto& dir : {root.path / "missing", root.path / "empty"}) {
        App::Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.saveDir = (root.path / "save").string();
        try {
            // The constructor itself must throw, before Start() is called. Reaching the next
            // statement means the folder was accepted.
            App::Runtime runtime(o, nullptr);
            ADD_FAILURE() << dir << " was used";
        } catch (const App::StartError& e) {
            EXPECT_EQ(e.ExitCode(), 2);
            EXPECT_NE(std::string(e.what()).find("data folder " + dir.string() + " (--data-dir)"),
                      std::string::npos)
                << e.what();
        }
        // Settled before anything is written.
        EXPECT_FALSE(std::filesystem::exists(root.path / "save"));
    }
}

// A screen hides itself at its first logic frame; a picture drawn before that frame shows it.
class HidesAtStart : public Engine::Behaviour {
public:
    // Borrowed from the runtime's UI and dereferenced in Start() without a check, so it must be
    // set while the scene is being built.
    const Engine::UI::DrawList* list = nullptr;
    bool drawnBefore = false;
    void Start() override {
        drawnBefore = !list->commands.empty();
        GetGameObject().SetActive(false);
    }
};

TEST(Runtime, TheFirstPictureInAWindowIsOfTheFirstLogicFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
    TempDir save;
    App::Options o = Headless(save);
    o.headless = false;
    // Makes Run() return after two frames instead of waiting for the window to be closed.
    o.frames = 2;
    App::Runtime runtime(o, nullptr);
    HidesAtStart* screen = nullptr;
    // The result is kept and not asserted, because a machine without a window or OpenGL should
    // skip the test, not fail it.
    const bool started = runtime.Start([&](Engine::Scene& scene) {
        scene.CreateUIObject("Canvas").AddComponent<Engine::Canvas>();
        auto& panel = scene.CreateUIObject("panel", scene.Find("Canvas")->GetRectTransform());
        panel.AddComponent<Engine::Image>();
        screen = &panel.AddComponent<HidesAtStart>();
        screen->list = &runtime.GetUI().GetDrawList();
    });
    if (!started) GTEST_SKIP() << "no window or OpenGL here";
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.GetLoop().FrameCount(), 2u);
    // Without this the next check would prove nothing, since drawnBefore is also false when
    // Start() was not called. The object is only deactivated, so the pointer can still be used.
    EXPECT_TRUE(screen->HasStarted());
    EXPECT_FALSE(screen->drawnBefore);
}

// Without a window manager (as under a bare Xvfb) a fullscreen request leaves the window as it
// was while SDL reports the display's size, and kept reporting it after fullscreen was left:
// the picture was drawn for a screen the window did not have.
TEST(Runtime, ThePictureFollowsTheWindowsRealSizeThroughFullscreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
    TempDir save;
    App::Options o = Headless(save);
    o.headless = false;
    App::Runtime runtime(o, nullptr);
    if (!runtime.Start(
            [](Engine::Scene& scene) { scene.CreateUIObject("Canvas").AddComponent<Engine::Canvas>(); }))
        GTEST_SKIP() << "no window or OpenGL here";
    Engine::Window& window = runtime.GetWindow();
    std::vector<Engine::InputEvent> events;
    // A few frames as Run() makes them: the window's events, then a picture.
    auto frames = [&] {
        // A window system answers size requests some time later. Ten rounds with 20 ms pauses give
        // it at least 200 ms to report the new size.
        for (int i = 0; i < 10; ++i) {
            events.clear();
            window.PollEvents(events);
            // Events are queued before the step so that this frame's logic and picture already use
            // the new size.
            for (const Engine::InputEvent& e : events) runtime.GetInput().Queue(e);
            runtime.Step();
            runtime.Draw();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    // Compares three users of the size with the window itself. The scene and the UI layout use the
    // game rectangle computed from it, while input uses the full drawable size.
    auto follows = [&](const char* when) {
        const int w = window.DrawableWidth(), h = window.DrawableHeight();
        EXPECT_EQ(runtime.GetRenderScene().GetGameRect(), Engine::View::GameRect(w, h)) << when;
        EXPECT_EQ(runtime.GetUI().GetLayout().GetScreenArea(), Engine::View::GameRect(w, h)) << when;
        EXPECT_EQ(runtime.GetInput().GetScreenSize(), Engine::Vector2(float(w), float(h))) << when;
    };
    frames();
    EXPECT_EQ(window.DrawableWidth(), 540);
    EXPECT_EQ(window.DrawableHeight(), 960);
    follows("windowed");

    window.SetFullscreen(true);
    frames();
    // No fixed size is expected here, as it depends on the display and on whether a window manager
    // honours the request. Only agreement with the window is checked.
    follows("fullscreen");
    window.SetFullscreen(false);
    frames();
    EXPECT_EQ(window.DrawableWidth(), 540) << "the window's own size again";
    EXPECT_EQ(window.DrawableHeight(), 960);
    follows("windowed again");

    window.SetSize(700, 700);
    frames();
    EXPECT_EQ(window.DrawableWidth(), 700);
    EXPECT_EQ(window.DrawableHeight(), 700);
    follows("resized");
}

TEST(Runtime, OpeningTheSoundDeviceSaysAtMostTheGamesOwnLine) {
    TempDir save;
    App::Options o = Headless(save);
    o.headless = false;  // the sound device is opened with the runtime; the window waits for Start()
    // Capturing starts before the runtime is built, because the constructor opens the device. The
    // runtime is also destroyed before capturing ends, so messages from closing the device count
    // too.
    testing::internal::CaptureStderr();
    { App::Runtime runtime(o, stderr); }
    const std::string said = testing::internal::GetCapturedStderr();
    // With a sound card nothing is said; without one, only that the game runs without sound.
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_EQ(said.find("AL lib"), std::string::npos) << said;
    // Counts newlines, so one complete line is allowed and a second one fails.
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(LanguageCheck, AnUnknownLanguageIsSaidAndTheSystemLanguageUsed) {
    struct Case {
        const char* lang;
        const char* system;
        const char* note;  // empty: accepted as it is
    } cases[] = {
        {"klingon", "fr", "--lang 'klingon' names no language the game has; using French"},
        {"xx", "", "--lang 'xx' names no language the game has; using English"},
        {"tlh", "de_AT", "--lang 'tlh' names no language the game has; using German"},
        {"German", "fr", ""},
        {"german", "fr", ""},
        {"de", "fr", ""},
        {"pt_BR", "fr", ""},
        {"en", "fr", ""},
        {"ENGLISH", "fr", ""},
    };
    for (const Case& c : cases) {
        std::vector<Engine::LocaleId> preferred;
        // The system language is added only if it parses; otherwise the list stays empty and the
        // locale has to fall back by itself.
        if (auto id = Engine::LocaleId::Parse(c.system)) preferred.push_back(*id);
        Engine::Locale locale(
            preferred, [](const char*) { return nullptr; }, std::string(c.lang));
        // The note names the language used instead: 'tlh' with the system set to de_AT gives
        // German, so the region does not prevent a match. Names are accepted in any of the letter
        // cases listed, and codes such as de or pt_BR work too.
        EXPECT_EQ(App::CheckLanguage(locale), c.note) << c.lang;
        // What was said is what is used: an unknown override is dropped.
        EXPECT_EQ(locale.Override().has_value(), std::string(c.note).empty()) << c.lang;
    }
    // With no override there is nothing to check, so no note is expected even though no preferred
    // language is given.
    Engine::Locale none({}, [](const char*) { return nullptr; });
    EXPECT_EQ(App::CheckLanguage(none), "");
}

}  // namespace
