// Sound and Music have the same calls, each behind its own switch: every case runs for both.
#include <cmath>
#include <ostream>

#include "engine/core/Transform.h"
#include "framework/audio/AudioNode.h"
#include "tests/framework/audio/AudioFixture.h"

using namespace AudioTest;
using Korvo::Audio::FadeAction;
using Korvo::Audio::Music;
using Korvo::Audio::Sound;

namespace {

enum class Which { SOUND, MUSIC };
void PrintTo(Which w, std::ostream* os) {
    *os << (w == Which::SOUND ? "Sound" : "Music");
}

class Channels : public AudioFixture, public ::testing::WithParamInterface<Which> {
protected:
    bool Sound() const { return GetParam() == Which::SOUND; }
    void Disable() { Sound() ? void(Sound::ChangeState()) : void(Music::ChangeState()); }
    void Play(Engine::AudioSource* s, double volume, double pitch) {
        Sound() ? Sound::Play(s, volume, pitch) : Music::Play(s, volume, pitch);
    }
    void PlayAt(const Korvo::Audio::Node* parent, Engine::AudioSource* s) {
        Sound() ? Sound::Play(parent, s) : Music::Play(parent, s);
    }
    void Stop(Engine::AudioSource* s) { Sound() ? Sound::Stop(s) : Music::Stop(s); }
    Engine::Tween::Sequence Fade(Engine::AudioSource* s, double time, double start, double finish,
                                 FadeAction action, bool play) {
        return Sound() ? Sound::Fade(s, time, start, finish, std::move(action), play)
                       : Music::Fade(s, time, start, finish, std::move(action), play);
    }
};

TEST_P(Channels, PlayReplacesOnlyTheValuesAboveMinusOne) {
    struct Case {
        double volume, pitch;
        float expectVolume, expectPitch;
    };
    const Case cases[] = {{-1, -1, 0.8f, 1.5f},
                          {0.3, -1, 0.3f, 1.5f},
                          {-1, 1.02, 0.8f, 1.02f},
                          {0, 0.5, 0.0f, 0.5f},
                          {-0.5, -0.5, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Engine::AudioSource& s = Source();
        s.SetVolume(0.8f);
        s.SetPitch(1.5f);
        Play(&s, c.volume, c.pitch);
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_FLOAT_EQ(s.GetVolume(), c.expectVolume) << c.volume;
        EXPECT_FLOAT_EQ(s.GetPitch(), c.expectPitch) << c.pitch;
    }
    Play(nullptr, 1, 1);  // no source: nothing
}

TEST_P(Channels, PlayFromAnAudioNodeMovesTheSourceThere) {
    Engine::GameObject& marker = world.scene.CreateObject("marker");
    marker.GetTransform().SetPosition({3, -4, 12});
    auto& node = marker.AddComponent<Korvo::Audio::Node>();
    Engine::AudioSource& s = Source();
    s.SetSpatial(true);
    PlayAt(&node, &s);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.GetTransform().GetPosition(), (Engine::Vector3{3, -4, 12}));
    if (const Engine::NullAudioSystem* null = Null()) {
        EXPECT_EQ(null->InspectVoice(s).position, (Engine::Vector3{3, -4, 12}));
    }
}

TEST_P(Channels, FadeTweensTheVolumeInOutSineThenRunsTheAction) {
    Engine::AudioSource& s = Source(10, true);
    int calls = 0;
    Engine::AudioSource* given = nullptr;
    Engine::Tween::Sequence fade = Fade(
        &s, 1.0, 0.2, 1.0,
        [&](Engine::AudioSource* a) {
            ++calls;
            given = a;
        },
        true);
    EXPECT_TRUE(fade.IsValid());
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.GetVolume(), 0.2f);
    world.Run(0.25);
    // in-out-sine at a quarter: (1 - cos(pi/4)) / 2 of the way.
    EXPECT_NEAR(s.GetVolume(), 0.2f + 0.8f * float((1 - std::cos(M_PI / 4)) / 2), 2e-3f);
    world.Run(0.25);
    EXPECT_NEAR(s.GetVolume(), 0.6f, 2e-3f);
    EXPECT_EQ(calls, 0);
    world.Run(0.6);
    EXPECT_FLOAT_EQ(s.GetVolume(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(given, &s);
    EXPECT_FALSE(fade.IsValid());
}

TEST_P(Channels, FadeWithoutPlayLeavesAStoppedSourceStopped) {
    Engine::AudioSource& stopped = Source();
    Fade(&stopped, 0.5, 1, 0, nullptr, false);
    EXPECT_FALSE(stopped.IsPlaying());
    world.Run(0.6);
    EXPECT_FLOAT_EQ(stopped.GetVolume(), 0.0f);

    // A playing source is not restarted by a fade that asks to play.
    Engine::AudioSource& playing = Source();
    playing.Play();
    Run(0.5);
    Fade(&playing, 0.5, 1, 0, nullptr, true);
    EXPECT_GT(playing.GetTime(), 0.4f);
}

TEST_P(Channels, SwitchedOffPlayAndFadeDoNothingAndTheActionNeverRuns) {
    Disable();
    Engine::AudioSource& s = Source();
    s.SetVolume(0.7f);
    Play(&s, 1, 2);
    PlayAt(nullptr, &s);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.GetVolume(), 0.7f);
    EXPECT_FLOAT_EQ(s.GetPitch(), 1.0f);

    bool ran = false;
    EXPECT_FALSE(Fade(
                     &s, 0.5, 0, 1, [&](Engine::AudioSource*) { ran = true; }, true)
                     .IsValid());
    world.Run(1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.GetVolume(), 0.7f);

    // Stop does not ask the switch.
    s.Play();
    Stop(&s);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_P(Channels, AFadeEndsQuietlyWhenItsSourceIsDestroyed) {
    Engine::AudioSource& s = Source();
    bool ran = false;
    Engine::Tween::Sequence fade = Fade(
        &s, 1, 0, 1, [&](Engine::AudioSource*) { ran = true; }, true);
    world.Run(0.2);
    world.scene.Destroy(s.GetGameObject());
    world.Run(1);
    EXPECT_FALSE(fade.IsValid());
    EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(Both, Channels, ::testing::Values(Which::SOUND, Which::MUSIC),
                         [](const ::testing::TestParamInfo<Which>& p) {
                             return p.param == Which::SOUND ? "Sound" : "Music";
                         });

using MusicSwitch = AudioFixture;

TEST_F(MusicSwitch, OffPausesEverySourceEffectsIncludedAndOnResumesThem) {
    Engine::AudioSource& effect = Source();
    Engine::AudioSource& music = Source(30, true);
    Engine::AudioSource& idle = Source();
    Sound::Play(&effect);
    Music::Play(&music);
    Run(0.5);

    EXPECT_EQ(Music::ChangeState(), Music::State::DISABLE);
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_TRUE(music.IsPaused());
    float held = effect.GetTime();
    Run(0.5);
    EXPECT_EQ(effect.GetTime(), held);

    EXPECT_EQ(Music::ChangeState(), Music::State::ENABLE);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_NEAR(effect.GetTime(), held, 0.1f);
}

TEST_F(MusicSwitch, TheSoundSwitchOnlyStopsNewEffects) {
    Engine::AudioSource& effect = Source();
    Sound::Play(&effect);
    EXPECT_EQ(Sound::ChangeState(), Sound::State::DISABLE);
    EXPECT_TRUE(effect.IsPlaying());
    Engine::AudioSource& next = Source();
    Sound::Play(&next);
    EXPECT_FALSE(next.IsPlaying());
    // Music still plays while effects are off.
    Music::Play(&next);
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(MusicSwitch, AudioNodeJoinsItsParentKeepingItsLocalPlacement) {
    Engine::GameObject& ball = world.scene.CreateObject("ball");
    ball.GetTransform().SetPosition({10, 0, 50});
    auto& ballNode = ball.AddComponent<Korvo::Node>();

    Engine::GameObject& marker = world.scene.CreateObject("marker", nullptr, false);
    marker.GetTransform().SetLocalPosition({1, 2, 3});
    auto& node = marker.AddComponent<Korvo::Audio::Node>();
    node.parent = &ballNode;
    marker.SetActive(true);  // loads: the awake hook runs OnStart

    EXPECT_EQ(marker.GetTransform().GetParent(), &ball.GetTransform());
    EXPECT_EQ(marker.GetTransform().GetLocalPosition(), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(marker.GetTransform().GetPosition(), (Engine::Vector3{11, 2, 53}));

    // Without a parent it stays where it is.
    Engine::GameObject& loose = world.scene.CreateObject("loose");
    loose.AddComponent<Korvo::Audio::Node>();
    EXPECT_EQ(loose.GetTransform().GetParent(), nullptr);
}

}  // namespace
