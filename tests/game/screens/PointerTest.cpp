// Real pointer events through the whole game: which presses are clicks, and where a press in
// a wide window's side bars goes.
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UISystem.h"
#include "framework/pages/Button.h"
#include "game/screens/Menu.h"
#include "game/store/UnlockNewBall.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Engine::InputEvent;
using Engine::Vector2;

struct Finger {
    PlayWorld& w;
    Engine::Input& input = w.runtime.GetInput();

    void Send(InputEvent::Type type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.touch = true;
        e.pointerId = 1;
        e.position = at;
        input.Queue(e);
        w.runtime.Step();
    }
    void Down(Vector2 at) { Send(InputEvent::Type::PointerDown, at); }
    void Move(Vector2 at) { Send(InputEvent::Type::PointerMove, at); }
    void Up(Vector2 at) { Send(InputEvent::Type::PointerUp, at); }
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
};

// Where an interface object's centre is on the screen, in drawable pixels.
Vector2 OnScreen(PlayWorld& w, const Engine::Component& c) {
    const Engine::Transform* root = &c.GetGameObject().GetTransform();
    while (root->GetParent()) root = root->GetParent();
    const Engine::Vector3 at = root->InverseTransformPoint(c.GetGameObject().GetTransform().GetPosition());
    return w.runtime.GetUI().GetLayout().CanvasToScreen({at.x, at.y});
}

// The screen as a wide window's would be, pillarboxed as the window draws it.
void WideWindow(PlayWorld& w, int width, int height) {
    Engine::RenderScene& render = w.runtime.GetRenderScene();
    render.SetScreenSize(width, height);
    w.runtime.GetUI().SetScreenArea(render.GetGameRect());
    w.runtime.GetInput().SetScreenSize({float(width), float(height)});
    w.runtime.GetUI().GetLayout().Apply(w.runtime.GetScene());
}

// A lost run with a finger on the course ends on the new ball's offer, the finger still down.
Popups::UnlockNewBall& LoseHeld(PlayWorld& w, Finger& finger) {
    w.Play();
    const Vector2 course{270, 300};
    finger.Down(course);
    finger.Move({300, 300});
    EXPECT_EQ(finger.input.GetPressed(1), &w.game.touchArea->GetGameObject()) << "the finger steers";
    w.c->counter->values.newBallNotifyTime = -1;  // the offer is due
    w.Lose(50);
    Popups::UnlockNewBall& offer = *w.c->popups.unlock.newBall;
    EXPECT_TRUE(offer.states.create) << "a lost run offers the new ball";
    return offer;
}

TEST(Taps, TheOfferClosesOnlyForAPressThatBeganOnItsShownButton) {
    struct Case {
        const char* name;
        double wait;         // seconds after the offer opened
        bool held;           // the finger from the run, never lifted
        bool fromElsewhere;  // pressed beside the button, released on it
        bool closes;
    } cases[] = {
        {"the finger held from the run, released on the button", 3, true, false, false},
        {"a tap before the button shows", 0.3, false, false, false},
        // The button waits a second, then fades in over 0.6 s.
        {"a tap while the button fades in, a fifth shown", 1.0, false, false, false},
        {"a tap while the button fades in, nearly shown", 1.1, false, false, true},
        {"pressed beside the button and dragged onto it", 3, false, true, false},
        {"a tap on the shown button", 3, false, false, true},
    };
    for (const Case& k : cases) {
        PlayWorld w;
        Finger finger{w};
        Popups::UnlockNewBall& offer = LoseHeld(w, finger);
        Korvo::Entities::Button& close = *offer.buttons.close;
        if (!k.held) finger.Up({300, 300});
        w.Run(k.wait);
        ASSERT_TRUE(offer.states.create) << k.name;
        const Vector2 at = OnScreen(w, close);
        if (k.held) {
            finger.Move(at);
        } else if (k.fromElsewhere) {
            finger.Down({at.x, at.y + 400});
            finger.Move(at);
        } else {
            finger.Down(at);
            EXPECT_EQ(finger.input.GetPressed(1), &close.GetGameObject())
                << k.name << ": the press lands on it";
        }
        finger.Up(at);
        w.Run(1);
        EXPECT_EQ(!offer.states.create, k.closes) << k.name;
    }
}

TEST(WideWindow, ASideBarPressSteersDuringARunAndNowhereElse) {
    PlayWorld w;
    Finger finger{w};
    WideWindow(w, 1920, 1080);
    const Engine::Rect game = w.runtime.GetUI().GetLayout().GetScreenArea();
    ASSERT_GT(game.x, 600) << "a 16:9 window is pillarboxed";
    const Vector2 bar{game.x / 2, 500};
    const Engine::GameObject* touch = &w.game.touchArea->GetGameObject();

    // On the menu the bar is nothing: no run starts and no button hears it.
    finger.Down(bar);
    EXPECT_EQ(finger.input.GetPressed(1), nullptr);
    finger.Up(bar);
    w.Run(2);  // the menu's buttons are in
    EXPECT_EQ(w.c->state, Controller::MENU);
    // Inside the picture the interface keeps its own hit areas.
    const Korvo::Entities::Button& shop = *w.c->screens.menu->buttons.btnShop;
    const Vector2 onShop = OnScreen(w, shop);
    ASSERT_TRUE(game.Contains(onShop));
    finger.Down(onShop);
    EXPECT_EQ(finger.input.GetPressed(1), &shop.GetGameObject()) << "the store button";
    finger.Up({onShop.x + 300, onShop.y});  // released off it: no store

    // In a run a drag from the bar steers the ball as a drag on the course would.
    w.Play();
    const float x0 = w.c->ball->GetTransform().GetPosition().x;
    finger.Down(bar);
    EXPECT_EQ(finger.input.GetPressed(1), touch);
    for (int i = 1; i <= 20; ++i) finger.Move({bar.x + 4.0f * float(i), bar.y});
    w.Run(0.3);
    EXPECT_GT(w.c->ball->GetTransform().GetPosition().x, x0 + 0.1f) << "the drag moved the ball right";
    finger.Up({bar.x + 80, bar.y});

    const Vector2 middle{game.x + game.width / 2, game.y + game.height / 2};
    finger.Down(middle);
    EXPECT_EQ(finger.input.GetPressed(1), touch) << "the course in the middle of the picture";
    finger.Up(middle);
}

}  // namespace
