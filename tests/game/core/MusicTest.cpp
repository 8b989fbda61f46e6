// Which track plays when: the menu has its own calmer one; a run takes the level's at the
// bottom of the in-game screen's music dip; the menu's comes back with the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/Music.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/core/Environment.h"
#include "game/screens/Menu.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

std::string Track(const Engine::AudioSource* music) {
    if (!music || !music->GetClip()) return "none";
    return std::filesystem::path(music->GetClip()->GetName()).filename().string();
}

TEST(Music, TheMenuHasItsOwnTrackAndARunTakesTheLevels) {
    struct Case {
        int level;
        const char* track;
    } cases[] = {{1, "bj0.ogg"}, {2, "bj1.ogg"}, {8, "bj3.ogg"}};
    for (const Case& k : cases) {
        PlayWorld w;
        Engine::AudioSource* music = w.c->environment->audio.menu;
        Korvo::Storage::SetInt(BcData::kLevel, k.level);  // the counters read the level from the store
        w.c->ChangeState(Controller::MENU, 0);
        w.Run(1.2);
        EXPECT_EQ(Track(music), "menu.ogg") << k.level;
        ASSERT_TRUE(music->GetClip());
        EXPECT_TRUE(music->GetClip()->IsStreamed()) << "music is streamed from its file";
        EXPECT_TRUE(music->IsPlaying()) << k.level;

        w.c->screens.menu->Hide();
        w.Run(0.6);
        w.Play();  // the dip fades the menu's track out over 1 s
        w.Run(0.6);
        EXPECT_EQ(Track(music), "menu.ogg") << "still fading out, level " << k.level;
        w.Run(0.6);
        EXPECT_EQ(Track(music), k.track) << k.level;
        EXPECT_TRUE(music->IsPlaying()) << k.level;
        EXPECT_LT(music->GetTime(), 0.5f) << "the level's track starts from its beginning";

        w.c->ChangeState(Controller::MENU, 0);
        w.Run(1.2);
        EXPECT_EQ(Track(music), "menu.ogg") << k.level;
        EXPECT_TRUE(music->IsPlaying()) << k.level;
    }
}

TEST(Music, WithMusicOffARunStillHoldsTheLevelsTrackForWhenItIsOn) {
    PlayWorld w;
    Engine::AudioSource* music = w.c->environment->audio.menu;
    Korvo::Audio::Music::ChangeState();  // off
    w.c->screens.menu->Hide();
    w.Run(0.6);
    w.Play();
    w.Run(1.5);
    EXPECT_EQ(Track(music), "bj0.ogg");
    EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
