// The steering keys hold a pointer on the touch area as a finger would: pressed at the centre,
// moved sideways each frame the key is held, lifted with the key; the confirm key starts from
// the menu.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/InputEvent.h"
#include "framework/pages/Button.h"
#include "game/core/VirtualPointer.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using namespace CoreTest;

constexpr int kKeyRight = 0x4000004F;  // SDL's keycode
constexpr int kKeySpace = ' ';

// Every pointer event the touch area receives goes into log in order of arrival, so a test can
// check the whole gesture: 'd' for the press, 'm' for a move, 'u' for the lift, each with its x.
// The handlers capture this, so the fixture must stay where it was built.
struct Keys : CoreWorld<> {
    Keys() {
        touch =
            &scene.CreateObject("TouchArea", &root->GetTransform()).AddComponent<Korvo::Entities::Button>();
        touch->autocreate = true;
        touch->pointerDown.push_back([this](const Engine::PointerEventData& p) {
            log.push_back({'d', p.position.x});
        });
        touch->pointerMove.push_back([this](const Engine::PointerEventData& p) {
            log.push_back({'m', p.position.x});
        });
        touch->pointerUp.push_back([this](const Engine::PointerEventData& p) {
            log.push_back({'u', p.position.x});
        });
        keys = &Add<VirtualPointer>("Keys");
        keys->touchArea = touch;
        keys->speed = 0.01f;
        keys->confirm = [this] { ++confirms; };
        Step();
    }
    // Only queues the event; frames must be stepped afterwards before its effect can be checked.
    void Key(Engine::InputEvent::Type type, int key) {
        Engine::InputEvent e;
        e.type = type;
        e.key = key;
        input.Queue(e);
    }
    struct Entry {
        char kind;
        float x;
    };
    Korvo::Entities::Button* touch = nullptr;
    VirtualPointer* keys = nullptr;
    std::vector<Entry> log;
    int confirms = 0;
};

TEST(VirtualPointer, AHeldKeyDragsTheTouchAreaFromItsCentre) {
    Keys w;
    w.controller->state = Controller::GAME;
    const float width = w.controller->GetWidth();
    ASSERT_GT(width, 0);
    w.Key(Engine::InputEvent::Type::KeyDown, kKeyRight);
    w.Step(4);
    EXPECT_TRUE(w.keys->IsHeld());
    w.Key(Engine::InputEvent::Type::KeyUp, kKeyRight);
    w.Step(2);
    EXPECT_FALSE(w.keys->IsHeld());
    // A press, at least one move and a lift. It is an ASSERT because front() and back() on an
    // empty log are undefined.
    ASSERT_GE(w.log.size(), 3u);
    EXPECT_EQ(w.log.front().kind, 'd');
    EXPECT_FLOAT_EQ(w.log.front().x, width * 0.5f);
    EXPECT_EQ(w.log.back().kind, 'u');
    float last = w.log.front().x;
    // Skips the press and the lift: with six entries i runs from 1 to 4. Written as i + 1 because
    // size() - 1 would wrap around on an empty log.
    for (size_t i = 1; i + 1 < w.log.size(); ++i) {
        EXPECT_EQ(w.log[i].kind, 'm') << i;
        EXPECT_GE(w.log[i].x, last) << "the pointer only goes right, " << i;
        last = w.log[i].x;
    }
    EXPECT_GT(last, width * 0.5f) << "it moved";
    EXPECT_FLOAT_EQ(w.log.back().x, last) << "lifted where it was";
    EXPECT_EQ(w.confirms, 0);
}

TEST(VirtualPointer, TheConfirmKeyStartsOnlyFromTheMenu) {
    // A fresh fixture for each state starts confirms at 0. Three frames pass after one key press,
    // so the expected 1 also shows that holding the key does not confirm again.
    for (auto [state, expected] : {std::pair{Controller::MENU, 1}, std::pair{Controller::GAME, 0}}) {
        Keys w;
        w.controller->state = state;
        w.Key(Engine::InputEvent::Type::KeyDown, kKeySpace);
        w.Step(3);
        EXPECT_EQ(w.confirms, expected) << state;
        EXPECT_TRUE(w.log.empty());
    }
}

}  // namespace
