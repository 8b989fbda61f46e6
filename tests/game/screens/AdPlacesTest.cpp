// Where the phone shows ads, the desktop shows nothing by default: no banner over a run, no
// video element beside the finish screen, and a lost run's interstitial that ends at once. The
// stand-ins come back only when asked for.
#include <gtest/gtest.h>

#include "tests/game/screens/PlayWorld.h"

#include "game/screens/Revive.h"

namespace {

using namespace PlayTest;

TEST(AdPlaces, NothingStandsInFrontOfAPlayerUnlessStandInsAreAskedFor) {
    struct Case {
        const char* what;
        bool standIns;
        int fewestFrames, mostFrames;  // from "no thanks" to the finish screen's appearing
    } cases[] = {
        {"own", false, 1, 30},  // the revive offer's hide, no more
        {"stand-ins", true, 2 * 60, 2 * 60 + 30},
    };
    for (const Case& k : cases) {
        PlayWorld w(false, nullptr, k.standIns);
        auto& overlay = w.runtime.GetPhone()->Overlay();
        w.Run(11);  // past the interstitials' guard after start
        w.Play();
        w.Run(1);
        EXPECT_EQ(overlay.IsBannerShowing(), k.standIns) << k.what;
        w.BallAt(300);
        w.Lose(500);
        ASSERT_EQ(w.c->state, Controller::REVIVE) << k.what;
        w.c->screens.revive->OnClose();
        int frames = 0;
        bool cardSeen = false;
        // The finish screen asks for the video element as it starts to appear.
        for (; frames < 600 && w.Events().find("\"ShowDlVideo\"") == std::string::npos; ++frames) {
            w.runtime.Step();
            cardSeen = cardSeen || overlay.IsCardShowing();
        }
        ASSERT_NE(w.Events().find("\"ShowAdInt\""), std::string::npos)
            << k.what << ": an interstitial was asked for";
        EXPECT_GE(frames, k.fewestFrames) << k.what;
        EXPECT_LE(frames, k.mostFrames) << k.what;
        EXPECT_EQ(cardSeen, k.standIns) << k.what;
        EXPECT_EQ(w.c->state, Controller::FINISH) << k.what;
        w.Run(1);
        EXPECT_EQ(overlay.IsVideoElementShowing(), k.standIns) << k.what;
        EXPECT_EQ(overlay.videoElement->ActiveInHierarchy(), k.standIns) << k.what;
        EXPECT_FALSE(overlay.IsBannerShowing()) << k.what;
    }
}

}  // namespace
