// Every page of the game in every language: each text stays inside its rectangle and every
// character it shows is in a loaded font. The walk goes through the real flows so texts that
// code fills (scores, the level, "NEXT") are checked as shown; a last pass switches every page
// and button on at once for the captions no flow of a single run shows together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextCheck.h"
#include "framework/pages/Button.h"
#include "game/rewards/ConNotifications.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/Finish.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"
#include "game/screens/Revive.h"
#include "platform/i18n/I18NManager.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

const char* const kLanguages[] = {"English",  "Chinese", "ChineseZh", "French",  "German",   "Portuguese",
                                  "Romanian", "Russian", "Spanish",   "Turkish", "Ukrainian"};

void SwitchOnAll(Engine::Transform& t) {
    t.GetGameObject().SetActive(true);
    for (Engine::Transform* child : t.GetChildren()) SwitchOnAll(*child);
}

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    // The texts that leave their boxes or miss glyphs on what is showing now, under `page`.
    void Check(PlayWorld& w, const char* page) {
        Engine::UI::TextCheck check(w.runtime.GetUI().GetFonts());
        std::vector<Engine::UI::TextCheck::Report> all =
            check.Run(w.runtime.GetScene(), w.runtime.GetUI().GetLayout());
        checked += all.size();
        for (const auto& r : all)
            if (!r.Fine()) ADD_FAILURE() << GetParam() << ", " << page << ": " << r.Describe();
    }
    size_t checked = 0;
};

TEST_P(TextFit, EveryPageFitsItsTexts) {
    PlayWorld w(false, GetParam());
    ASSERT_EQ(I18NManager::Instance().Language(), GetParam());
    Controller& c = *w.c;
    w.Run(1);
    Check(w, "menu");

    w.Play();
    c.counter->values.score.current = 99999;
    c.counter->UpdateData();
    w.Run(1);
    Check(w, "game");
    c.controllers.notifications->Show(ConNotifications::SCORE);
    w.Run(0.6);
    Check(w, "score banner");
    c.Pause();
    w.Run(0.5);
    Check(w, "pause");
    c.popups.pause->OnMore();
    w.Run(1);
    Check(w, "settings");
    c.screens.more->OnClose();
    w.Run(0.3);
    c.popups.pause->OnClose();
    w.Run(0.5);

    w.BallAt(300);
    w.Lose(99999);
    ASSERT_EQ(c.state, Controller::REVIVE);
    w.Run(0.5);
    Check(w, "revive");
    c.screens.revive->OnClose();
    w.Run(1.5);
    ASSERT_EQ(c.state, Controller::FINISH);
    Check(w, "finish after a loss");
    w.game.capture->Show();
    w.Run(1.5);
    Check(w, "capture");
    w.game.capture->OnClose();
    w.Run(0.5);
    c.popups.process->Show();
    w.Run(0.5);
    Check(w, "progress popup");
    w.Run(3);
    // The game's own card in a rewarded video's place, in the player's language.
    c.popups.process->Show(
        Popups::Process::INCENTIVIZED, [](bool) {}, "");
    w.Run(0.5);
    Check(w, "free game card");
    {
        const auto& card = w.runtime.GetPhone()->Overlay().game;
        EXPECT_TRUE(card.root->ActiveInHierarchy()) << GetParam();
        EXPECT_FALSE(card.name->text.empty()) << GetParam();
        EXPECT_EQ(card.countdown->text.find("^1"), std::string::npos)
            << GetParam() << ": " << card.countdown->text;
        EXPECT_NE(card.countdown->text.find('3'), std::string::npos)
            << GetParam() << ": " << card.countdown->text;
        // Every language has its own words for the card.
        if (std::string_view(GetParam()) != "English") {
            EXPECT_NE(card.title->text, "TRY THIS FREE GAME") << GetParam();
            EXPECT_NE(card.visitLabel->text, "VISIT") << GetParam();
            EXPECT_NE(card.countdown->text.substr(0, 9), "REWARD IN") << GetParam();
        }
    }
    w.Run(3);

    c.screens.finish->OnRestart();
    w.Run(1);
    c.ChangeState(Controller::GAMEWIN, 0);
    w.Run(3);
    Check(w, "finish after a win");
    for (auto type : {ConNotifications::COLOR, ConNotifications::MISSION}) {
        c.controllers.notifications->Show(type);
        w.Run(0.6);
        Check(w, "banner");
        w.Run(4);
    }

    for (Engine::Transform* root : w.runtime.GetScene().GetRoots())
        if (root->GetGameObject().GetName() == "Canvas") SwitchOnAll(*root);
    w.Run(0.5);
    Check(w, "every page at once");
    EXPECT_GT(checked, 100u) << "the walk saw the pages' texts";
}

// A button's faces change its picture, never the room its caption and the finger have.
TEST(ButtonFaces, EveryButtonKeepsItsSizeThroughDisableEnableAndAPress) {
    PlayWorld w;
    std::vector<Korvo::Entities::Button*> buttons;
    std::function<void(Engine::Transform&)> collect = [&](Engine::Transform& t) {
        if (auto* b = t.GetGameObject().GetComponent<Korvo::Entities::Button>()) buttons.push_back(b);
        for (Engine::Transform* child : t.GetChildren()) collect(*child);
    };
    for (Engine::Transform* root : w.runtime.GetScene().GetRoots())
        if (root->GetGameObject().GetName() == "Canvas") collect(*root);
    ASSERT_GT(buttons.size(), 20u);
    for (Korvo::Entities::Button* b : buttons) {
        Engine::RectTransform& rect = *b->GetGameObject().GetRectTransform();
        Engine::Vector2 before = rect.GetSize();
        b->DisableInteractions();
        b->EnableInteractions();
        b->OnPointerDown();
        b->OnPointerUp();
        Engine::Vector2 after = rect.GetSize();
        EXPECT_TRUE(after.x == before.x && after.y == before.y)
            << b->GetGameObject().GetName() << " was " << before.x << " x " << before.y << ", became "
            << after.x << " x " << after.y;
    }
}

// The desktop's stand-in for the phone's video ad under the finish screen leaves every button
// of the finish and capture screens free to tap and the missions panel readable.
TEST(VideoElement, CoversNoButtonOfTheFinishOrCaptureScreen) {
    PlayWorld w(false, nullptr, /*standIns=*/true);
    auto bounds = [](const Engine::GameObject& o) {
        Engine::Rect r = o.GetRectTransform()->GetRect();
        const Engine::Transform& t = o.GetTransform();
        Engine::Vector3 a = t.TransformPoint({r.x, r.y, 0}),
                        b = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
        return Engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    auto overlaps = [](Engine::Rect a, Engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto check = [&](const char* page, Engine::Transform* pageObject) {
        const Engine::GameObject& video = *w.runtime.GetPhone()->Overlay().videoElement;
        ASSERT_TRUE(video.ActiveInHierarchy()) << page;
        int seen = 0;
        std::function<void(Engine::Transform&)> walk = [&](Engine::Transform& t) {
            if (!t.GetGameObject().ActiveInHierarchy()) return;
            const bool panel = t.GetGameObject().GetName() == "Missions";
            if (panel || t.GetGameObject().GetComponent<Korvo::Entities::Button>()) {
                seen += !panel;
                EXPECT_FALSE(overlaps(bounds(video), bounds(t.GetGameObject())))
                    << page << ": the video covers " << t.GetGameObject().GetName();
            }
            for (Engine::Transform* child : t.GetChildren()) walk(*child);
        };
        walk(*pageObject);
        EXPECT_GE(seen, 2) << page;
    };
    w.Play();
    w.BallAt(300);
    w.Lose(500);
    w.c->screens.revive->OnClose();
    w.Run(2.5);
    ASSERT_EQ(w.c->state, Controller::FINISH);
    check("finish", &w.c->screens.finish->GetTransform());
    w.game.capture->Show();
    w.Run(2);
    check("capture", &w.game.capture->GetTransform());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
