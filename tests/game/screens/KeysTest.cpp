// Keys and a pad reach the topmost page through the engine's input events, as a tap on its
// buttons would: escape or P pause and resume, escape and B close a popup or go back a screen,
// space, enter and A press the page's main button, Start pauses.
#include <gtest/gtest.h>

#include "engine/core/InputEvent.h"
#include "framework/pages/Button.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/Pause.h"
#include "game/screens/Revive.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Engine::GamepadButton;
using Engine::InputEvent;

// SDL keycode values.
constexpr int kEscape = 0x1B;
// SDL gives a letter key the code of its lowercase character, so P is 'p' whether or not shift is
// held.
constexpr int kP = 'p';
constexpr int kSpace = ' ';
constexpr int kReturn = '\r';

// One press: a key (key != 0) or a pad's button, down in one frame and up in the next.
struct Press {
    const char* name;
    // Zero marks a pad press, and Queue then reads the button; a key's entry fills that field with
    // Count, which is never sent.
    int key;
    GamepadButton button;
};
constexpr Press kEscapeKey{"escape", kEscape, GamepadButton::Count};
constexpr Press kPKey{"P", kP, GamepadButton::Count};
constexpr Press kSpaceKey{"space", kSpace, GamepadButton::Count};
constexpr Press kEnterKey{"enter", kReturn, GamepadButton::Count};
constexpr Press kPadA{"pad A", 0, GamepadButton::A};
constexpr Press kPadB{"pad B", 0, GamepadButton::B};
constexpr Press kPadStart{"pad Start", 0, GamepadButton::Start};

// Queues one half of a press and leaves the stepping to Hit, so that down and up fall in different
// frames.
void Queue(PlayWorld& w, const Press& p, bool down) {
    InputEvent e;
    if (p.key) {
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = p.key;
    } else {
        e.type = down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp;
        e.pad = 3;
        e.button = int(p.button);
    }
    w.runtime.GetInput().Queue(e);
}

// Takes two frames, so three presses in a row use only six, about a tenth of a second.
void Hit(PlayWorld& w, const Press& p) {
    Queue(w, p, true);
    w.runtime.Step();
    Queue(w, p, false);
    w.runtime.Step();
}

// Up to `seconds` until the page has finished appearing.
bool Settle(PlayWorld& w, const Korvo::Detail::Page& page, double seconds = 3) {
    // The page is asked before each step, so a settled one costs no frame; three seconds allow at
    // most 180.
    for (int i = 0; i < int(seconds * 60) && !page.IsSettled(); ++i) w.runtime.Step();
    return page.IsSettled();
}

// From the menu into a run by its start, as a player would.
void ToRun(PlayWorld& w) {
    // ASSERT macros return from the function they stand in, which must therefore be void; a
    // failure ends this helper, not the calling test.
    ASSERT_TRUE(Settle(w, *w.c->screens.menu));
    w.c->screens.menu->OnStartTap();
    // Stops in the frame the state turns to GAME, since the menu hides first; 600 frames, ten
    // seconds, bound the wait.
    for (int i = 0; i < 600 && w.c->state != Controller::GAME; ++i) w.runtime.Step();
    ASSERT_EQ(w.c->state, Controller::GAME);
    ASSERT_TRUE(Settle(w, *w.c->screens.game));
    w.Run(0.5);
}

// Enter resumes by the popup's main button and B by going back, while escape, P and Start work
// both ways. The state is GAME at the end, so closing the popup returns to the same run.
TEST(Keys, PauseAndResumeARunThroughThePausePopup) {
    struct Case {
        Press pause, resume;
    } cases[] = {
        {kEscapeKey, kEscapeKey}, {kPKey, kPKey},     {kPadStart, kPadStart},
        {kEscapeKey, kPKey},      {kPKey, kEnterKey}, {kPadStart, kPadB},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.pause.name) + " then " + k.resume.name);
        PlayWorld w;
        ToRun(w);
        Hit(w, k.pause);
        EXPECT_TRUE(w.c->IsPause());
        Popups::Pause& pause = *w.c->popups.pause;
        EXPECT_TRUE(pause.states.create);
        ASSERT_TRUE(Settle(w, pause));
        w.Run(0.3);
        EXPECT_FALSE(w.c->screens.game->buttons.pause->states.create) << "as the pause button does";
        EXPECT_TRUE(w.c->IsPause()) << "stays paused";
        Hit(w, k.resume);
        w.Run(0.3);
        EXPECT_FALSE(w.c->IsPause());
        EXPECT_FALSE(pause.states.create);
        EXPECT_TRUE(w.c->screens.game->buttons.pause->states.create) << "its button back";
        EXPECT_EQ(w.c->state, Controller::GAME);
    }
}

// The keys that press a main button elsewhere must neither pause a run nor leave it; 0.2 seconds
// give a wrong pause time to show.
TEST(Keys, TheMainKeysDoNotPauseARun) {
    for (const Press& p : {kSpaceKey, kEnterKey, kPadA}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        ToRun(w);
        Hit(w, p);
        w.Run(0.2);
        EXPECT_FALSE(w.c->IsPause());
        EXPECT_EQ(w.c->state, Controller::GAME);
    }
}

TEST(Keys, BackGoesFromTheStoreToTheMenu) {
    for (const Press& p : {kEscapeKey, kPadB}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        ASSERT_TRUE(Settle(w, *w.c->screens.menu));
        w.c->screens.menu->OnStore();
        for (int i = 0; i < 120 && w.c->state != Controller::STORE; ++i) w.runtime.Step();
        ASSERT_EQ(w.c->state, Controller::STORE);
        ASSERT_TRUE(Settle(w, *w.c->screens.store));
        // The page counts as settled before its close button has come in, so this first press is
        // ignored; after another second the same press goes through.
        Hit(w, p);
        EXPECT_EQ(w.c->state, Controller::STORE) << "its close button is still on its way in";
        w.Run(1);
        Hit(w, p);
        w.Run(1);
        EXPECT_EQ(w.c->state, Controller::MENU);
        EXPECT_FALSE(w.c->screens.store->states.create);
        EXPECT_TRUE(w.c->screens.menu->states.create);
    }
}

TEST(Keys, BackClosesTheTopPopupAndRunsItsAction) {
    for (const Press& p : {kEscapeKey, kPadB}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        ASSERT_TRUE(Settle(w, *w.c->screens.menu));
        // Counting the calls, not just noting one, also catches an action run twice for one press.
        int closed = 0;
        Popups::UnlockNewBall& offer = *w.c->popups.unlock.newBall;
        offer.Show(Item::Type::BALL, 2005, [&] { ++closed; });
        ASSERT_TRUE(Settle(w, offer));
        w.Run(2);  // its buttons fade in after a second
        Hit(w, p);
        w.Run(1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(offer.states.create);
        EXPECT_EQ(w.c->state, Controller::MENU) << "the menu under it stays";
    }
}

TEST(Keys, TheMainKeyPressesGreatOnAnUnlockButNeverStartsTheRunUnderIt) {
    for (const Press& p : {kSpaceKey, kEnterKey, kPadA}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        ASSERT_TRUE(Settle(w, *w.c->screens.menu));
        int closed = 0;
        Popups::UnlockIndex& unlock = *w.c->popups.unlock.index;
        unlock.Show(2004, Item::Type::BALL, [&] { ++closed; });
        // Pressed without waiting for the popup to settle, so a key that leaked through to the
        // menu beneath would start a run here.
        Hit(w, p);
        w.Run(0.5);
        EXPECT_EQ(closed, 0) << "not while GREAT! is still fading in";
        EXPECT_EQ(w.c->state, Controller::MENU) << "the covered menu does not start";
        ASSERT_TRUE(Settle(w, unlock));
        w.Run(2);
        Hit(w, p);
        w.Run(1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(unlock.states.create);
        EXPECT_EQ(w.c->state, Controller::MENU);
    }
}

TEST(Keys, TheMainKeyStillStartsARunFromTheMenu) {
    for (const Press& p : {kSpaceKey, kEnterKey}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        ASSERT_TRUE(Settle(w, *w.c->screens.menu));
        Hit(w, p);
        w.Run(1);
        EXPECT_NE(w.c->state, Controller::MENU);
    }
}

// A lost run with no revive, up to the finish screen ready for a key.
void LoseToFinish(PlayWorld& w) {
    w.Lose(50);
    // Offers are closed only once settled, then one frame is stepped; the loop ends when the
    // finish screen itself has settled or after 600 frames.
    for (int i = 0; i < 600 && !w.c->screens.finish->IsSettled(); ++i) {
        // The new ball it may offer on the way is declined as a player would.
        if (w.c->popups.unlock.newBall->IsSettled()) w.c->popups.unlock.newBall->OnClose();
        // The pointer is tested before IsSettled is called on it, so a null one is skipped.
        if (auto* reward = w.c->popups.currency.mission; reward && reward->IsSettled())
            reward->buttons.close->Click();
        w.runtime.Step();
    }
}

TEST(Keys, TheMainKeyPressesRestartOnTheFinishScreen) {
    for (const Press& p : {kEnterKey, kSpaceKey, kPadA}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        w.Play();
        LoseToFinish(w);
        ASSERT_EQ(w.c->state, Controller::FINISH);
        ASSERT_TRUE(w.c->screens.finish->IsSettled());
        w.Run(1);  // its buttons fade in
        Hit(w, p);
        w.Run(1);
        EXPECT_EQ(w.c->state, Controller::GAME);
    }
}

TEST(Keys, ASecondPressWhileTheFinishScreenLeavesIsNotTaken) {
    PlayWorld w;
    w.Play();
    LoseToFinish(w);
    ASSERT_TRUE(w.c->screens.finish->IsSettled());
    w.Run(1);
    Hit(w, kEnterKey);
    EXPECT_FALSE(w.c->screens.finish->IsSettled()) << "RESTART pressed, the screen hides";
    // These four frames fall inside the hide, so neither press may count: enter must not restart
    // again and escape must not pause the run that follows. The state stays FINISH until the hide
    // ends.
    Hit(w, kEnterKey);
    Hit(w, kEscapeKey);
    EXPECT_EQ(w.c->state, Controller::FINISH) << "the hide first, the second press not taken";
    w.Run(1);
    EXPECT_EQ(w.c->state, Controller::GAME);
    EXPECT_FALSE(w.c->IsPause());
}

TEST(Keys, TheMainKeyPressesContinueOnTheReviveOffer) {
    for (const Press& p : {kEnterKey, kPadA}) {
        SCOPED_TRACE(p.name);
        PlayWorld w;
        w.Play();
        w.BallAt(300);
        w.Lose(800);
        ASSERT_EQ(w.c->state, Controller::REVIVE);
        Screens::Revive& r = *w.c->screens.revive;
        ASSERT_TRUE(Settle(w, r));
        // This press comes too early and leaves the button interactable, which shows it was not
        // taken; the second, two seconds on, switches the button off.
        Hit(w, p);
        EXPECT_TRUE(r.buttons.action->IsInteractable()) << "a key waits for CONTINUE to be drawn";
        // Long enough for CONTINUE to appear, yet short enough for the offer not to run out.
        w.Run(2);
        ASSERT_EQ(w.c->state, Controller::REVIVE) << "the offer still counts down";
        Hit(w, p);
        EXPECT_FALSE(r.buttons.action->IsInteractable()) << "the video asked for";
        // The video and the revive screen's hide fit into these 216 frames, after which the state
        // must be GAME.
        w.Run(3.6);
        EXPECT_EQ(w.c->state, Controller::GAME) << "revived";
        EXPECT_EQ(w.c->counter->resetTime, 1);
    }
}

}  // namespace
