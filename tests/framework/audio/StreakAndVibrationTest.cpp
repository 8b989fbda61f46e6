#include "framework/audio/AudioState.h"
#include "tests/framework/audio/AudioFixture.h"

using namespace AudioTest;
using Korvo::Vibration;
using Korvo::Audio::Sound;
namespace Platform = Korvo::Platform;

namespace {

using Streak = AudioFixture;

TEST_F(Streak, CoinsInQuickSuccessionRiseInPitchUntilAQuiet) {
    Korvo::Audio::State state(0.5, 1.0);
    Engine::AudioSource& coin = Source(0.2);
    auto pickUp = [&] {
        Sound::Play(&coin, 1, state.Update(0.02));
        return coin.GetPitch();
    };
    EXPECT_FLOAT_EQ(pickUp(), 1.0f);
    world.Run(0.3);
    EXPECT_FLOAT_EQ(pickUp(), 1.02f);
    world.Run(0.3);  // 0.6 s after the first: only the quiet since the last one counts
    EXPECT_FLOAT_EQ(pickUp(), 1.04f);
    EXPECT_EQ(state.index, 3);
    world.Run(0.6);
    EXPECT_EQ(state.index, 0);
    EXPECT_FLOAT_EQ(pickUp(), 1.0f);
}

TEST_F(Streak, WithoutAPauseTheStreakNeverEndsAndResetRestartsIt) {
    Korvo::Audio::State state;
    EXPECT_DOUBLE_EQ(state.Update(0.5), 1.0);
    world.Run(10);
    EXPECT_DOUBLE_EQ(state.Update(0.5), 1.5);
    EXPECT_FALSE(state.sequence.IsValid());
    state.Reset();
    EXPECT_EQ(state.index, 0);
    EXPECT_DOUBLE_EQ(state.value, 1.0);
}

TEST_F(Streak, ARecordGoneBeforeItsTimerTakesTheTimerWithIt) {
    auto state = std::make_unique<Korvo::Audio::State>(0.5, 1.0);
    state->Update(0.1);
    Engine::Tween::Sequence timer = state->sequence;
    Korvo::Audio::State copy = *state;
    EXPECT_FALSE(copy.sequence.IsValid());  // copies share no timer
    state.reset();
    EXPECT_FALSE(timer.IsValid());
    world.Run(1);
    EXPECT_DOUBLE_EQ(copy.value, 1.1);
}

using Vibrations = AudioFixture;

TEST_F(Vibrations, OnlyWhenSwitchedOnAndAtMostOncePerSecond) {
    clock.SetGameTime(5);
    EXPECT_FALSE(Vibration::Vibrate(Vibration::Style::LIGHT));  // off by default
    EXPECT_EQ(Platform::Vibration::LastVibration(), 0.0f);

    EXPECT_EQ(Vibration::ChangeState(), Vibration::State::ENABLE);
    struct Request {
        double at;
        Vibration::Style style;
        bool accepted;
    };
    const Request requests[] = {
        {5.0, Vibration::Style::LIGHT, true},   {5.5, Vibration::Style::HEAVY, false},
        {5.9, Vibration::Style::MEDIUM, false}, {6.2, Vibration::Style::MEDIUM, true},
        {6.7, Vibration::Style::LIGHT, false},  {8.0, Vibration::Style::HEAVY, true},
    };
    for (const Request& r : requests) {
        clock.SetGameTime(r.at);
        EXPECT_EQ(Vibration::Vibrate(r.style), r.accepted) << r.at;
    }
    EXPECT_FLOAT_EQ(Platform::Vibration::LastVibration(), 8.0f);
    EXPECT_TRUE(Vibration::Support());
    EXPECT_TRUE(Platform::Vibration::Support());
}

TEST_F(Vibrations, TheFirstRequestOfARunIsAcceptedEvenInItsFirstSecond) {
    clock.SetGameTime(0.2);
    EXPECT_TRUE(Platform::Vibration::Vibrate(Vibration::Style::LIGHT));
    clock.SetGameTime(0.7);
    EXPECT_FALSE(Platform::Vibration::Vibrate(Vibration::Style::HEAVY));
}

}  // namespace
