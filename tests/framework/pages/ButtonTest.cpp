#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "tests/support/World.h"

using Engine::PointerEventData;
using Korvo::Entities::Button;

namespace {
struct Buttons : ::testing::Test {
    Support::World w;
    Button* button = nullptr;
    std::shared_ptr<Engine::Sprite> idle = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> pressed = std::make_shared<Engine::Sprite>();
    int clicks = 0, downs = 0, ups = 0, moves = 0;
    std::vector<float> seen;  // the pointer's x each down, move and up listener was given

    void SetUp() override {
        idle->rect = {0, 0, 200, 80};
        pressed->rect = {0, 0, 190, 76};
        auto& o = w.scene.CreateUIObject("button", nullptr, false);
        o.AddComponent<Engine::Image>().sprite = idle;
        o.AddComponent<Engine::UIButton>();
        button = &o.AddComponent<Button>();
        button->autocreate = true;
        button->buttonSprites.onPointerDown = pressed;
        button->buttonScale.onPointerDown = {0.9, 0.1};
        button->buttonScale.onPointerUp = {1.0, 0.1};
        button->pointerClick.push_back([this] { ++clicks; });
        button->pointerDown.push_back([this](const PointerEventData& d) {
            ++downs;
            seen.push_back(d.position.x);
        });
        button->pointerUp.push_back([this](const PointerEventData& d) {
            ++ups;
            seen.push_back(d.position.x);
        });
        button->pointerMove.push_back([this](const PointerEventData& d) {
            ++moves;
            seen.push_back(d.position.x);
        });
        o.SetActive(true);
        w.Step();
    }
    Engine::Image& Image() { return *button->components.imageRenderer; }
    PointerEventData e;
};
}  // namespace

TEST_F(Buttons, PressAndReleaseSwapSpriteAndReplaceTheScaleAnimation) {
    EXPECT_EQ(button->buttonSprites.onPointerUp, idle) << "release shows the authored sprite again";
    button->OnPointerDown(e);
    EXPECT_TRUE(button->active);
    EXPECT_EQ(Image().sprite, pressed);
    auto first = button->GetTween("button.animation");
    ASSERT_TRUE(first.IsValid());
    w.Run(0.05);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    auto second = button->GetTween("button.animation");
    EXPECT_FALSE(first.IsValid()) << "the release replaces the press animation";
    ASSERT_TRUE(second.IsValid());
    EXPECT_NE(first, second);
    EXPECT_EQ(Image().sprite, idle);
    w.Run(0.2);
    EXPECT_FLOAT_EQ(button->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_EQ(downs + ups + clicks, 3);
}

TEST_F(Buttons, ScaleAnimationSurvivesSoftStops) {
    button->OnPointerDown(e);
    button->StopTweens(false);
    EXPECT_TRUE(button->GetTween("button.animation").IsValid());
}

TEST_F(Buttons, DisabledButtonOnlyTracksThePointer) {
    button->DisableInteractions();
    EXPECT_FALSE(button->components.button->interactable);
    button->OnPointerDown(e);
    EXPECT_TRUE(button->active);
    w.Step(3);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_FALSE(button->active);
    EXPECT_EQ(downs + ups + clicks + moves, 0);
    EXPECT_EQ(Image().sprite, idle);
    EXPECT_FALSE(button->GetTween("button.animation").IsValid());

    button->Click();
    EXPECT_EQ(clicks, 1) << "a click from code ignores the switch";
    button->SetInteractions(true);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(Image().sprite, idle) << "enabling shows the sprite it had when built";
}

TEST_F(Buttons, HoldingReportsEveryPhysicsStep) {
    button->OnPointerDown(e);
    w.Step(5);
    EXPECT_EQ(moves, 5);
    button->OnPointerUp(e);
    w.Step(5);
    EXPECT_EQ(moves, 5);
}

TEST_F(Buttons, ListenersGetThePointerAsLastDelivered) {
    auto at = [](float x) {
        PointerEventData d;
        d.position = {x, 5};
        return d;
    };
    button->OnPointerMove(at(1));  // not held: not kept
    button->OnPointerDown(at(10));
    w.Step();
    button->OnPointerMove(at(40));
    button->OnPointerMove(at(45));
    w.Step(2);
    button->OnPointerUp(at(50));
    button->OnPointerMove(at(60));
    w.Step();
    EXPECT_EQ(seen, (std::vector<float>{10, 10, 45, 45, 50}));
    EXPECT_EQ(button->pointer.position.x, 50);
}

TEST_F(Buttons, HiddenWithItsPageWhileHeldIsNotStuckPressed) {
    auto& page = w.scene.CreateUIObject("page");
    button->GetTransform().SetParent(&page.GetTransform(), false);
    button->OnPointerDown(e);
    page.SetActive(false);  // the page closes under the finger; the release never comes
    page.SetActive(true);
    w.Step(3);
    EXPECT_FALSE(button->active);
    EXPECT_EQ(moves, 0);
}

TEST_F(Buttons, ShownAgainIsNeverStuckPressed) {
    button->OnPointerDown(e);
    button->Destroy(true);
    button->Create(true);
    EXPECT_FALSE(button->active);
}

namespace {
// A button whose click sounds through the null audio backend, with the sound switch in a store.
struct SoundingButton : ::testing::Test {
    Support::World w;
    Button* button = nullptr;
    Engine::AudioSource* click = nullptr;

    SoundingButton() {
        click = &w.scene.CreateObject("click").AddComponent<Engine::AudioSource>();
        click->SetClip(
            std::make_shared<const Engine::AudioClip>("click", 1, 16, 8000, std::vector<uint8_t>(16000)));
        auto& o = w.scene.CreateUIObject("button", nullptr, false);
        button = &o.AddComponent<Button>();
        button->autocreate = true;
        button->buttonAudio.onPointerClick = click;
        o.SetActive(true);
        w.Step();
    }
};
}  // namespace

TEST_F(SoundingButton, ClickSoundFollowsTheSwitchAndTheInteractableFlag) {
    Engine::PointerEventData e;
    button->OnPointerDown(e);  // the engine clicks only what it pressed
    button->OnPointerClick(e);
    EXPECT_TRUE(click->IsPlaying());
    click->Stop();

    button->DisableInteractions();
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    EXPECT_FALSE(click->IsPlaying()) << "a disabled button makes no sound";
    button->EnableInteractions();

    Korvo::Audio::Sound::ChangeState();
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    EXPECT_FALSE(click->IsPlaying()) << "the sound switch is off";
}

TEST(ButtonDefaults, ReleaseAndEnabledSpritesComeFromTheImageThenTheRenderer) {
    Support::World w;
    auto authored = std::make_shared<Engine::Sprite>();
    auto drawn = std::make_shared<Engine::Sprite>();
    auto exit = std::make_shared<Engine::Sprite>();
    auto& o = w.scene.CreateUIObject("button", nullptr, false);
    o.AddComponent<Engine::Image>().sprite = authored;
    o.AddComponent<Engine::SpriteRenderer>().sprite = drawn;
    auto& b = o.AddComponent<Button>();
    b.autocreate = true;
    b.buttonSprites.onPointerExit = exit;
    b.buttonSprites.onEnabled = exit;
    o.SetActive(true);
    EXPECT_EQ(b.buttonSprites.onPointerUp, authored) << "the image comes first";
    EXPECT_EQ(b.buttonSprites.onPointerExit, exit) << "an authored sprite is kept";
    EXPECT_EQ(b.buttonSprites.onEnabled, drawn)
        << "enabled always takes the current sprite, the renderer's last";
}

TEST(ButtonStart, ASharedObjectLetsTheOtherNodeDecide) {
    Support::World w;
    // A hidden page whose own object is also a button: the page decides, so it starts hidden.
    auto& shared = w.scene.CreateUIObject("shared", nullptr, false);
    auto& sharedButton = shared.AddComponent<Button>();
    sharedButton.autocreate = true;
    auto& page = shared.AddComponent<Korvo::Node>();
    shared.SetActive(true);
    // A live node whose object also carries a button that is not auto-created: the node keeps it live.
    auto& live = w.scene.CreateUIObject("live", nullptr, false);
    auto& liveButton = live.AddComponent<Button>();
    auto& node = live.AddComponent<Korvo::Node>();
    node.autocreate = true;
    live.SetActive(true);
    // A button alone decides for itself.
    auto& alone = w.scene.CreateUIObject("alone", nullptr, false);
    auto& aloneButton = alone.AddComponent<Button>();
    aloneButton.autocreate = true;
    alone.SetActive(true);
    w.Step();

    EXPECT_FALSE(shared.ActiveSelf());
    EXPECT_FALSE(page.states.create);
    EXPECT_FALSE(sharedButton.states.create);
    EXPECT_TRUE(live.ActiveSelf());
    EXPECT_TRUE(node.states.create);
    EXPECT_FALSE(liveButton.states.create);
    EXPECT_TRUE(aloneButton.states.create);
}

TEST_F(Buttons, AFreedButtonLeavesNoAnimationBehind) {
    button->OnPointerDown(e);
    auto animation = button->GetTween("button.animation");
    ASSERT_TRUE(animation.IsValid());
    w.scene.Destroy(button->GetGameObject());
    w.Step();  // frees the object; its reaction must not keep scaling freed memory
    EXPECT_FALSE(animation.IsValid());
    w.Run(0.2);
}
