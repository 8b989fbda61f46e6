#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "framework/utils/Storage.h"
#include "game/screens/More.h"
#include "game/screens/SocialButton.h"
#include "game/screens/SwitchButton.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Entities::SwitchButton;

void Open(PlayWorld& w) {
    w.c->ChangeState(Controller::MORE, 0);
    w.Run(0.8);
}

TEST(More, ClosingGoesBackToWhereItWasOpened) {
    struct Case {
        Controller::State from;
    } cases[] = {{Controller::MENU}, {Controller::FINISH}};
    for (Case k : cases) {
        PlayWorld w;
        if (k.from == Controller::FINISH) {
            w.Play();
            w.Lose(10);
            w.Run(3);
        }
        ASSERT_EQ(w.c->state, k.from);
        Open(w);
        ASSERT_EQ(w.c->state, Controller::MORE);
        w.c->screens.more->OnClose();
        w.Run(0.3);
        EXPECT_EQ(w.c->state, k.from);
        EXPECT_EQ(w.c->p, Controller::MORE);
        EXPECT_FALSE(w.c->screens.more->states.create);
    }
}

TEST(More, OpeningSaysSoAndTheCloseButtonWaitsForItsEntry) {
    PlayWorld w;
    w.c->ChangeState(Controller::MORE, 0);
    w.Run(0.3);
    EXPECT_NE(w.Events().find("\"screen_more\",\"1\""), std::string::npos) << w.Events();
    EXPECT_FALSE(w.c->screens.more->buttons.close->IsInteractable()) << "still dropping in";
    w.Run(0.4);
    EXPECT_TRUE(w.c->screens.more->buttons.close->IsInteractable());
}

TEST(More, SwitchesMirrorTheStoredSettings) {
    struct Case {
        const char* what;
        int sound, music, vibration;
        SwitchButton::State s, m, v;
    } cases[] = {
        {"first start", -1, -1, -1, SwitchButton::ENABLE, SwitchButton::ENABLE, SwitchButton::DISABLE},
        {"all turned", 1, 1, 1, SwitchButton::DISABLE, SwitchButton::DISABLE, SwitchButton::ENABLE},
    };
    for (const Case& k : cases) {
        PlayWorld w;
        if (k.sound >= 0) Korvo::Audio::Sound::ChangeState();
        if (k.music >= 0) Korvo::Audio::Music::ChangeState();
        if (k.vibration >= 0) Korvo::Vibration::ChangeState();
        Open(w);
        Screens::More& more = *w.c->screens.more;
        EXPECT_EQ(more.buttons.sound->state, k.s) << k.what;
        EXPECT_EQ(more.buttons.music->state, k.m) << k.what;
        EXPECT_EQ(more.buttons.vibration->state, k.v) << k.what;
        EXPECT_TRUE(more.buttons.vibration->states.create) << "this device can vibrate";
        bool on = k.s == SwitchButton::ENABLE;
        EXPECT_EQ(more.buttons.sound->text1->states.create, on) << k.what;
        EXPECT_EQ(more.buttons.sound->text2->states.create, !on) << k.what;
        EXPECT_NEAR(Korvo::Node_Position::GetPositionX(more.buttons.sound->element),
                    on ? SwitchButton::kKnobOn : SwitchButton::kKnobOff, 1e-3)
            << k.what;
    }
}

TEST(More, AClickTurnsTheSwitchThenTheSetting) {
    PlayWorld w;
    Open(w);
    Screens::More& more = *w.c->screens.more;
    more.buttons.music->Click();
    EXPECT_EQ(more.buttons.music->state, SwitchButton::DISABLE);
    EXPECT_FALSE(Korvo::Audio::Music::IsEnabled());
    EXPECT_EQ(Korvo::Storage::GetInt(Korvo::Audio::Music::kKey), 1) << "stored at once";
    w.Run(0.2);
    EXPECT_NEAR(Korvo::Node_Position::GetPositionX(more.buttons.music->element), SwitchButton::kKnobOff,
                1e-3);
    EXPECT_FALSE(more.buttons.music->text1->states.create) << "the ON word has faded out";
    more.buttons.music->Click();
    EXPECT_TRUE(Korvo::Audio::Music::IsEnabled());
}

TEST(More, ASwitchFromNoStateStaysPut) {
    PlayWorld w;
    SwitchButton& s = *w.c->screens.more->buttons.sound;
    s.state = SwitchButton::NONE;
    s.ChangeState(true);
    EXPECT_EQ(s.state, SwitchButton::NONE);
    s.ChangeState(SwitchButton::ENABLE, false);
    s.ChangeState(true);
    EXPECT_EQ(s.state, SwitchButton::DISABLE);
}

TEST(More, TurningVibrationOnBuzzesAndOffDoesNot) {
    PlayWorld w;
    Open(w);
    w.Run(2);  // clear of the one-second spacing
    w.c->screens.more->OnVibration();
    EXPECT_TRUE(Korvo::Vibration::IsEnabled());
    float first = Korvo::Platform::Vibration::LastVibration();
    EXPECT_GT(first, 0) << "a light buzz at once";
    w.Run(2);
    w.c->screens.more->OnVibration();
    EXPECT_FALSE(Korvo::Vibration::IsEnabled());
    w.Run(0.2);
    EXPECT_EQ(Korvo::Platform::Vibration::LastVibration(), first) << "turning it off does not buzz";
}

TEST(More, ASocialBubbleShowsOnlyWhileItsRewardIsUntaken) {
    for (bool taken : {false, true}) {
        PlayWorld w;
        std::vector<Entities::SocialButton*> socials;
        w.c->screens.more->GetGameObject().GetComponentsInChildren(socials, true);
        ASSERT_EQ(socials.size(), 3u);
        Entities::SocialButton* social = socials.front();
        if (taken) Korvo::Storage::SetBool(social->index, true);
        Open(w);
        w.Run(1.5);
        EXPECT_EQ(social->background->states.create, !taken) << (taken ? "taken" : "untaken");
        if (taken) continue;
        social->Click();
        w.Run(1);
        EXPECT_FALSE(social->background->states.create) << "the bubble leaves on the first click";
        EXPECT_NE(w.Events().find("OpenFacebook"), std::string::npos);
    }
}

}  // namespace
