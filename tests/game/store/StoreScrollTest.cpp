#include <gtest/gtest.h>

#include "engine/core/InputEvent.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "game/store/StoreScroll.h"
#include "tests/game/store/StoreScreenWorld.h"

namespace {

using namespace StoreScreenTest;

struct Scrolled : StoreWorld {
    Scrolled() {
        Open();
        scroll = Store().scroll1;
        Run(1);
    }
    StoreScroll* scroll = nullptr;
};

TEST(StoreScroll, TheListFollowsTheFingerInsideItsEnds) {
    Scrolled w;
    StoreScroll& s = *w.scroll;
    ASSERT_GT(s.limit, 1000);
    s.Press({0, 0});
    s.Move({0, 10});
    EXPECT_FALSE(s.Dragged()) << "within the slop a press is still a tap";
    s.Move({0, 400});
    EXPECT_TRUE(s.Dragged());
    EXPECT_NEAR(s.Position(), 400 - 0, StoreScroll::kSlop + 1);
}

TEST(StoreScroll, PastAnEndTheListGivesLessThanTheFingerAndSpringsBack) {
    struct Case {
        const char* what;
        float from, by, end;
    } cases[] = {{"top", 0, -600, 0}, {"bottom", -1, 900, -1}};
    for (const Case& k : cases) {
        Scrolled w;
        StoreScroll& s = *w.scroll;
        const float from = k.from < 0 ? s.limit : k.from;
        const float end = k.end < 0 ? s.limit : k.end;
        s.Wheel(0);  // nothing
        w.Store().sectionContent1->StopTweens(false);
        Korvo::Node_Position::SetPosition(w.Store().sectionContent1, 0.0, double(from));
        s.Press({0, 0});
        s.Move({0, k.by > 0 ? StoreScroll::kSlop + 1 : -StoreScroll::kSlop - 1});
        s.Move({0, k.by});
        const float over = std::abs(s.Position() - end);
        EXPECT_GT(over, 0) << k.what;
        EXPECT_LT(over, std::abs(k.by) * 0.6f) << k.what << ": stretched, not followed";
        s.Release();
        for (int i = 0; i < 90; ++i) s.Step(1 / 60.0f);
        EXPECT_NEAR(s.Position(), end, 1) << k.what;
    }
}

TEST(StoreScroll, AFlungListGlidesOnSlowsAndStopsInsideItsEnds) {
    Scrolled w;
    StoreScroll& s = *w.scroll;
    s.Press({0, 0});
    for (int i = 1; i <= 6; ++i) {
        s.Move({0, StoreScroll::kSlop + 1 + 40.0f * float(i)});
        s.Step(1 / 60.0f);
    }
    const float atRelease = s.Position();
    EXPECT_GT(s.Velocity(), 1000);
    s.Release();
    for (int i = 0; i < 600; ++i) s.Step(1 / 60.0f);
    EXPECT_GT(s.Position(), atRelease + 100) << "it glided on";
    EXPECT_EQ(s.Velocity(), 0);
    EXPECT_GE(s.Position(), 0);
    EXPECT_LE(s.Position(), s.limit);
}

TEST(StoreScroll, TheWheelStepsTheListAndStopsAtItsEnds) {
    Scrolled w;
    StoreScroll& s = *w.scroll;
    s.Wheel(-2);
    EXPECT_FLOAT_EQ(s.Position(), 2 * StoreScroll::kWheelStep);
    s.Wheel(5);
    EXPECT_FLOAT_EQ(s.Position(), 0);
    s.Wheel(-1000);
    EXPECT_FLOAT_EQ(s.Position(), s.limit);
}

TEST(StoreScroll, TheDesktopWheelReachesThePanelUnderTheMouse) {
    Scrolled w;
    Engine::Input& input = *Engine::Services::Current().input;
    const Engine::Vector2 screen = input.GetScreenSize();
    Engine::InputEvent move;
    move.type = Engine::InputEvent::Type::PointerMove;
    move.position = {screen.x / 2, screen.y / 2};
    input.Queue(move);
    Engine::InputEvent wheel;
    wheel.type = Engine::InputEvent::Type::Wheel;
    wheel.value = -1;
    input.Queue(wheel);
    w.Run(0.1);
    EXPECT_FLOAT_EQ(w.scroll->Position(), StoreScroll::kWheelStep);
    // Over the header, outside the panel, the wheel does nothing.
    move.position = {screen.x / 2, screen.y * 0.97f};
    input.Queue(move);
    input.Queue(wheel);
    w.Run(0.1);
    EXPECT_FLOAT_EQ(w.scroll->Position(), StoreScroll::kWheelStep);
}

// A press on a card that does not move is a tap; one that drags the list is not.
TEST(StoreScroll, ATapThatDidNotMoveTapsTheCardADragDoesNot) {
    struct Case {
        float move;
        bool tapped;
    } cases[] = {{0, true}, {10, true}, {120, false}};
    for (const Case& k : cases) {
        Scrolled w;
        w.At(Type::BALL, 2003).ChangeState(w.c, State::NORMAL, false);
        w.Store().OnUpdateData(false);
        w.Run(1);
        Card& card = w.CardOf(Type::BALL, 2003);  // in the first row on view
        Engine::Input& input = *Engine::Services::Current().input;
        w.runtime.Draw();  // the interface laid out as it is seen
        // Where the card is on the screen, in window pixels.
        const Engine::Transform* root = &card.GetTransform();
        while (root->GetParent()) root = root->GetParent();
        const Engine::Vector3 at = root->InverseTransformPoint(card.GetTransform().GetPosition());

        const Engine::Vector2 screen = input.GetScreenSize();
        const float unit = screen.x / 1080;
        Engine::Vector2 p{screen.x / 2 + at.x * unit, screen.y / 2 + at.y * unit};
        auto send = [&](Engine::InputEvent::Type type, Engine::Vector2 where) {
            Engine::InputEvent e;
            e.type = type;
            e.position = where;
            input.Queue(e);
            w.Run(1 / 60.0);
        };
        send(Engine::InputEvent::Type::PointerMove, p);
        send(Engine::InputEvent::Type::PointerDown, p);
        ASSERT_EQ(input.GetPressed(0), &card.GetGameObject()) << "the press lands on the card";
        for (int i = 1; i <= 4; ++i)
            send(Engine::InputEvent::Type::PointerMove, {p.x, p.y + k.move * unit * float(i) / 4});
        send(Engine::InputEvent::Type::PointerUp, {p.x, p.y + k.move * unit});
        EXPECT_EQ(w.At(Type::BALL, 2003).state, k.tapped ? State::SELECTED : State::NORMAL) << k.move;
    }
}

}  // namespace
