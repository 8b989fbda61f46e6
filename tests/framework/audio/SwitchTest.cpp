#include <functional>
#include <string>

#include "tests/framework/audio/AudioFixture.h"

using namespace AudioTest;
using Korvo::Vibration;
using Korvo::Audio::Music;
using Korvo::Audio::Sound;

namespace {

// The three switches seen the same way: as the number they store.
struct SwitchCase {
    const char* key;
    int absent;  // the stored number of the default state
    std::function<int()> get;
    std::function<int()> change;
};

const SwitchCase kSwitches[] = {
    {"states.sound", 0, [] { return int(Sound::GetState()); }, [] { return int(Sound::ChangeState()); }},
    {"states.music", 0, [] { return int(Music::GetState()); }, [] { return int(Music::ChangeState()); }},
    {"states.vibration", 0, [] { return int(Vibration::GetState()); },
     [] { return int(Vibration::ChangeState()); }},
};

using Switches = AudioFixture;

TEST_F(Switches, FirstStartPlaysSoundsAndMusicAndDoesNotVibrate) {
    EXPECT_EQ(Sound::GetState(), Sound::State::ENABLE);
    EXPECT_EQ(Music::GetState(), Music::State::ENABLE);
    EXPECT_EQ(Vibration::GetState(), Vibration::State::DISABLE);
    Engine::AudioSource& effect = Source();
    Engine::AudioSource& music = Source();
    Sound::Play(&effect);
    Music::Play(&music);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    world.Run(2);  // past any throttle
    EXPECT_FALSE(Vibration::Vibrate(Vibration::Style::LIGHT));
    // Reading the defaults writes nothing.
    for (const char* key : {"states.sound", "states.music", "states.vibration"})
        EXPECT_FALSE(store->HasKey(key));
}

TEST_F(Switches, EachIsReadOnceAndSavedAtEveryChange) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.absent);
        EXPECT_EQ(c.change(), 1 - c.absent);
        EXPECT_EQ(Saved(c.key), 1 - c.absent);  // on disk, not only buffered
        EXPECT_EQ(c.change(), c.absent);
        EXPECT_EQ(Saved(c.key), c.absent);

        // Loaded once: the store changing behind its back does not reach the live state...
        store->SetInt(c.key, 1 - c.absent);
        EXPECT_EQ(c.get(), c.absent);
        // ...until a new service scope reads it afresh, as at the next start of the game.
        Engine::Services restarted = Engine::Services::Current();
        restarted.objects = nullptr;
        Engine::ServicesScope scope(restarted);
        EXPECT_EQ(c.get(), 1 - c.absent);
    }
}

TEST_F(Switches, VibrationCountsTheOtherWayRound) {
    store->SetInt("states.sound", 1);
    store->SetInt("states.music", 1);
    store->SetInt("states.vibration", 1);
    EXPECT_EQ(Sound::GetState(), Sound::State::DISABLE);
    EXPECT_EQ(Music::GetState(), Music::State::DISABLE);
    EXPECT_EQ(Vibration::GetState(), Vibration::State::ENABLE);
}

TEST_F(Switches, WithoutAStoreTheDefaultsHoldUntilOneIsThere) {
    // The same scope, so the same switch, first without a store and then with one.
    Engine::Services storeless = Engine::Services::Current();
    storeless.store = nullptr;
    Engine::ServicesScope scope(storeless);
    EXPECT_EQ(Sound::GetState(), Sound::State::ENABLE);
    store->SetInt("states.sound", 1);
    Engine::Services::Current().store = store.get();
    EXPECT_EQ(Sound::GetState(), Sound::State::DISABLE);
}

}  // namespace
