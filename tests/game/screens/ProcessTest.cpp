#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/screens/Process.h"
#include "platform/ads/AdsManager.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Popups::Process;

// What a request reported, and whether before Show returned.
struct Answer {
    int calls = 0;
    std::optional<bool> result;
    bool beforeReturn = false;
    bool returned = false;  // Show has returned; here, not on Ask's stack, as a video answers later
};

// `a` outlives the request: a video answers later.
void Ask(PlayWorld& w, Answer& a, Process::Type type, double afterSeconds, bool skip = false) {
    a.returned = false;
    w.c->popups.process->Show(
        type,
        [&a](bool r) {
            ++a.calls;
            a.result = r;
            a.beforeReturn = !a.returned;
        },
        "");
    a.returned = true;
    if (skip) {
        w.Run(0.5);
        w.runtime.GetPhone()->Overlay().Skip();
    }
    w.Run(afterSeconds);
}

TEST(Process, EachTypeAnswersAsItsRuleSays) {
    struct Case {
        const char* what;
        int type;
        bool noAds, skip;
        int calls;
        bool result, beforeReturn;
    } cases[] = {
        {"no request", Process::NONE, false, false, 0, false, false},
        {"unknown type", 9, false, false, 0, false, false},
        {"share", Process::SHARE, false, false, 1, false, true},
        {"services", Process::SERVICES, false, false, 1, false, true},
        {"promotion", Process::PROMOTION, false, false, 1, false, true},
        {"video not ready", Process::INCENTIVIZED, true, false, 1, false, true},
        {"video watched", Process::INCENTIVIZED, false, false, 1, true, false},
        {"video skipped", Process::INCENTIVIZED, false, true, 1, false, false},
    };
    for (const Case& k : cases) {
        PlayWorld w(k.noAds);
        Answer a;
        Ask(w, a, Process::Type(k.type), 4.0, k.skip);
        EXPECT_EQ(a.calls, k.calls) << k.what;
        if (k.calls == 0) continue;
        EXPECT_EQ(a.result, k.result) << k.what;
        EXPECT_EQ(a.beforeReturn, k.beforeReturn) << k.what;
    }
}

TEST(Process, AVideoIsAnsweredOnlyWhenItReports) {
    PlayWorld w;
    Answer a;
    Ask(w, a, Process::INCENTIVIZED, 1.0);
    EXPECT_EQ(a.calls, 0) << "the video is still playing";
    EXPECT_FALSE(w.c->popups.process->states.create) << "a video is asked for with nothing on screen";
    w.Run(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.result, true);
}

TEST(Process, TwoQuickRequestsGrantAtMostOnce) {
    PlayWorld w;
    int granted = 0, answered = 0;
    for (int i = 0; i < 2; ++i)
        w.c->popups.process->Show(
            Process::INCENTIVIZED,
            [&](bool watched) {
                ++answered;
                granted += watched;
            },
            "");
    w.Run(8);
    EXPECT_LE(granted, 1);
    EXPECT_EQ(answered, 1) << "the second request replaces the first one's answer";
}

TEST(Process, ItsOwnPopupSpinsAndGoesWhenShownAndHidden) {
    PlayWorld w;
    Process& p = *w.c->popups.process;
    p.Show();
    w.Run(0.5);
    EXPECT_TRUE(p.states.create);
    EXPECT_TRUE(p.decoration->states.create);
    int hidden = 0;
    p.Hide(0.2, [&] { ++hidden; });
    w.Run(0.1);
    EXPECT_TRUE(p.states.create) << "waits its pause first";
    w.Run(0.6);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(p.states.create);
    p.Hide(0, [&] { ++hidden; });
    w.Run(0.6);
    EXPECT_EQ(hidden, 1) << "a popup that is not shown never runs the action";
}

}  // namespace
