#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helpers/NodeTransform.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/rewards/ConNotifications.h"
#include "game/rewards/Notification.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Popups::Notification;

struct Banners {
    explicit Banners(PlayWorld& world) : w(world), n(*world.c->controllers.notifications) {}
    // Which banners are live, by their initials, after `seconds`.
    std::string Live(double seconds) {
        w.Run(seconds);
        std::string s;
        if (n.score->states.create) s += 'S';
        if (n.color->states.create) s += 'C';
        if (n.mission->states.create) s += 'M';
        return s;
    }
    PlayWorld& w;
    ConNotifications& n;
};

TEST(Notifications, OneBannerAtATime) {
    struct Request {
        double at;  // seconds after the previous one
        ConNotifications::Type type;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        // Live banners 0.3 s, 0.9 s and 3 s after the last request.
        std::string soon, later, end;
    } cases[] = {
        {"one banner leaves by itself", {{0, ConNotifications::SCORE}}, "S", "S", ""},
        {"a mission while the score is down",
         {{0, ConNotifications::SCORE}, {0.8, ConNotifications::MISSION}},
         "S",
         "M",
         ""},
        {"the same banner again is dropped",
         {{0, ConNotifications::SCORE}, {0.8, ConNotifications::SCORE}},
         "S",
         "",
         ""},
        {"none keeps the current one",
         {{0, ConNotifications::SCORE}, {0.8, ConNotifications::NONE}},
         "S",
         "",
         ""},
        {"three quick ones",
         {{0, ConNotifications::SCORE}, {0.1, ConNotifications::COLOR}, {0.1, ConNotifications::MISSION}},
         "S",
         "M",
         ""},
    };
    for (const Case& k : cases) {
        PlayWorld w;
        w.Play();
        Banners b(w);
        for (const Request& r : k.requests) {
            w.Run(r.at);
            b.n.Show(r.type);
        }
        EXPECT_EQ(b.Live(0.3), k.soon) << k.what;
        EXPECT_EQ(b.Live(0.6), k.later) << k.what;
        EXPECT_EQ(b.Live(2.1), k.end) << k.what;
        EXPECT_LE(b.Live(0).size(), 1u) << k.what;
    }
}

TEST(Notifications, ABannerDropsStaysAndRisesOnItsOwn) {
    PlayWorld w;
    Banners b(w);
    Notification& s = *b.n.score;
    b.n.Show(ConNotifications::SCORE);
    EXPECT_NEAR(Korvo::Node_Position::GetPositionY(&s), Notification::kUp, 1e-3) << "starts out of sight";
    w.Run(0.7);
    EXPECT_NEAR(Korvo::Node_Position::GetPositionY(&s), Notification::kDown, 1) << "down and still";
    w.Run(0.8);
    EXPECT_TRUE(s.states.create) << "stays a second";
    w.Run(0.6);
    EXPECT_FALSE(s.states.create) << "gone 1.6 s after it was asked for, its rise done";
    EXPECT_NEAR(Korvo::Node_Position::GetPositionY(&s), Notification::kUp, 1e-3);
}

TEST(Notifications, HideWithNothingUpRunsAtOnce) {
    PlayWorld w;
    int ran = 0;
    w.c->controllers.notifications->Hide([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(Notifications, ANewBestInTheRunAnnouncesIt) {
    PlayWorld w;
    Korvo::Storage::SetInt(BcData::kBest, 20);
    w.c->counter->values.score.best = 20;
    w.Play();
    w.Run(1);  // the score passes 20 within the first second
    EXPECT_TRUE(w.c->controllers.notifications->score->states.create);
}

}  // namespace
