#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/scene/PlayScreens.h"
#include "game/screens/Capture.h"
#include "game/screens/CapturePreview.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/DisplayScore.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

Korvo::Capture& Recorder(PlayWorld& w) {
    return *w.c->cameraMain->GetGameObject().GetComponent<Korvo::Capture>();
}

TEST(Capture, TheRingIsMadeUpFrontAndKeepsTheLatestFrames) {
    PlayWorld w;
    Korvo::Capture& r = Recorder(w);
    ASSERT_EQ(r.size, r.frames * r.time);
    ASSERT_EQ(int(r.textures.size()), r.size);
    struct Case {
        int frames, count, used;
    } cases[] = {
        {0, 0, -1}, {1, 1, 0}, {5, 5, 4}, {r.size, r.size, r.size - 1}, {r.size + 25, r.size, r.size - 1}};
    for (Case k : cases) {
        r.SetState(true);
        w.runtime.Step(k.frames);
        r.SetState(false);
        EXPECT_EQ(r.count, k.count) << k.frames;
        EXPECT_EQ(r.GetCount(), k.used) << k.frames;
    }
}

TEST(Capture, EachFrameGoesToTheFrontAndTheNewestSitsAtOne) {
    PlayWorld w;
    Korvo::Capture& r = Recorder(w);
    auto first = r.GetTexture(0);
    auto last = r.GetTexture(r.size - 1);
    r.SetState(true);
    w.runtime.Step(1);
    EXPECT_EQ(r.GetTexture(1), first) << "drawn into, then turned to position 1";
    EXPECT_EQ(r.GetTexture(0), last) << "the oldest is drawn into next";
    ASSERT_EQ(w.c->cameraMain->PendingShots().size(), 1u);
    EXPECT_EQ(w.c->cameraMain->PendingShots()[0].target, first);
    EXPECT_FLOAT_EQ(w.c->cameraMain->PendingShots()[0].fieldOfView, Korvo::Capture::kFieldOfView);
    EXPECT_FALSE(w.c->cameraMain->targetTexture) << "the camera still draws the window";
    EXPECT_FLOAT_EQ(w.c->cameraMain->fieldOfView, 70) << "its own lens is left as it was";
}

TEST(Capture, ThePlayerLoopsOldestToNewestAndWaitsForFrames) {
    PlayWorld w;
    Korvo::Capture& r = Recorder(w);
    // Left inactive: the test drives it, not the frame.
    Engine::GameObject& o = w.runtime.GetScene().CreateUIObject("Preview", nullptr, false);
    auto& image = o.AddComponent<Engine::Image>();
    auto& preview = o.AddComponent<Korvo::CapturePreview>();
    preview.capture = &r;
    preview.Reset();
    preview.Apply();
    EXPECT_EQ(preview.index, -1) << "nothing held: nothing shown, and it keeps checking";
    EXPECT_FALSE(image.sprite);
    r.SetState(true);
    w.runtime.Step(4);  // positions 1..3 are shown; 4 is the oldest kept
    r.SetState(false);
    preview.Reset();
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        if (preview.index < 1) preview.Reset();
        shown.push_back(preview.index);
        preview.Apply();
        EXPECT_EQ(image.sprite, r.GetSprite(shown.back()));
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 3, 2, 1, 3}));
}

TEST(Capture, TheScreenFlashesShowsTheCardAndClosesToTheFinish) {
    PlayWorld w;
    w.Play();
    w.Lose(10);
    w.Run(3);
    ASSERT_EQ(w.c->state, Controller::FINISH);
    Screens::Capture& screen = *w.game.capture;
    screen.Show();
    EXPECT_TRUE(screen.states.create);
    EXPECT_FALSE(screen.buttons.close->IsInteractable()) << "close waits";
    w.Run(1.2);
    EXPECT_TRUE(screen.buttons.close->IsInteractable());
    screen.OnAction();
    w.Run(0.5);
    EXPECT_TRUE(screen.states.create) << "a share that fails leaves the screen up";
    screen.OnClose();
    w.Run(0.5);
    EXPECT_FALSE(screen.states.create);
    EXPECT_TRUE(screen.element->states.create) << "the card stays as the share button's thumbnail";
    EXPECT_EQ(w.c->state, Controller::FINISH);
}

TEST(DisplayScore, StillAndGoldUnlessTheBestWasBeaten) {
    for (bool beaten : {false, true}) {
        PlayWorld w;
        w.c->counter->values.score.best = 321;
        w.c->counter->values.score.update = beaten;
        auto& panel =
            static_cast<DisplayScore&>(Scene::BuildScorePanel(w.c->cameras.ui->GetGameObject(), w.c, "Best"));
        w.runtime.Step(1);
        panel.Destroy(true);
        panel.Create(true);
        EXPECT_NE(panel.text->GetGameObject().GetComponent<Engine::UIText>()->text.find("321"),
                  std::string::npos);
        EXPECT_EQ(panel.GetTweens().empty(), !beaten) << (beaten ? "pulses" : "still");
        w.Run(0.3);
        Engine::Color c = panel.icon->GetGameObject().GetComponent<Engine::Image>()->color;
        if (beaten)
            EXPECT_GT(c.b, 0.9f) << "white at the top of its pulse";
        else
            EXPECT_NEAR(c.b, 0, 1e-3) << "gold";
    }
}

}  // namespace
