#include "platform/ads/OcMessage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/android/ResultMessages.h"
#include "tests/support/World.h"

namespace {

using Korvo::Application::AdsManager;
using Korvo::Application::OcMessage;
using Korvo::Application::Android::ResultMessages;

struct ReceiverWorld : Support::World {
    ReceiverWorld() {
        receiver = &scene.CreateObject("OcMessage").AddComponent<OcMessage>();
        receiver->onNotifyAd = [this] { ++notified; };
        Step();  // the receiver starts
    }
    OcMessage* receiver = nullptr;
    int notified = 0;
};

struct Answer {
    bool value;
    std::thread::id thread;
    uint64_t frame;
};

TEST(OcMessage, AnswerFromAnotherThreadArrivesOnTheMainThreadAtTheNextFrame) {
    ReceiverWorld w;
    AdsManager& ads = w.Ads();
    std::vector<Answer> answers;
    ads.ShowRewardedVideo([&](bool r) {
        answers.push_back({r, std::this_thread::get_id(), w.loop.FrameCount()});
    });

    std::thread phone([&] { w.side.Send(ResultMessages::videoCallBack, "ignored text"); });
    phone.join();
    EXPECT_TRUE(answers.empty()) << "nothing is delivered between frames";

    uint64_t frame = w.loop.FrameCount();
    w.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].value);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
    EXPECT_EQ(answers[0].frame, frame) << "delivered at the start of the very next frame";

    w.Step(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST(OcMessage, ManyThreadsEachAnswerReachesItsSlot) {
    ReceiverWorld w;
    AdsManager& ads = w.Ads();
    std::vector<bool> video, interstitial;
    ads.ShowRewardedVideo([&](bool r) { video.push_back(r); });
    ads.ShowInterstitial([&](bool r) { interstitial.push_back(r); });
    std::thread a([&] { w.side.Send(ResultMessages::videoCallBackFail); });
    std::thread b([&] { w.side.Send(ResultMessages::interstitialAdBackFail); });
    a.join();
    b.join();
    w.Step();
    EXPECT_EQ(video, std::vector<bool>{false});
    EXPECT_EQ(interstitial, std::vector<bool>{true});
}

struct MessageCase {
    std::string_view method;
    std::vector<bool> video, interstitial;
    int notified;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.method;
}

class Message : public testing::TestWithParam<MessageCase> {};

TEST_P(Message, HasItsEffect) {
    ReceiverWorld w;
    AdsManager& ads = w.Ads();
    std::vector<bool> video, interstitial;
    ads.ShowRewardedVideo([&](bool r) { video.push_back(r); });
    ads.ShowInterstitial([&](bool r) { interstitial.push_back(r); });

    w.side.Send(GetParam().method);
    w.Step();
    EXPECT_EQ(video, GetParam().video);
    EXPECT_EQ(interstitial, GetParam().interstitial);
    EXPECT_EQ(w.notified, GetParam().notified);
}

INSTANTIATE_TEST_SUITE_P(Table, Message,
                         testing::Values(MessageCase{ResultMessages::videoCallBack, {true}, {}, 0},
                                         MessageCase{ResultMessages::videoCallBackFail, {false}, {}, 0},
                                         MessageCase{ResultMessages::interstitialAdCallBack, {}, {true}, 0},
                                         MessageCase{ResultMessages::interstitialAdBackFail, {}, {true}, 0},
                                         MessageCase{ResultMessages::notifyAdCallBack, {}, {}, 1},
                                         MessageCase{"somethingElse", {}, {}, 0}));

TEST(OcMessage, NotifyWithoutAHookDoesNothing) {
    ReceiverWorld w;
    w.receiver->onNotifyAd = nullptr;
    w.side.Send(ResultMessages::notifyAdCallBack);
    w.Step();
    EXPECT_EQ(w.notified, 0);
}

TEST(OcMessage, StartRestartsTheInterstitialGuard) {
    Support::World w;
    w.clock.SetGameTime(100);
    AdsManager& ads = w.Ads();
    w.clock.SetGameTime(200);
    w.scene.CreateObject("OcMessage").AddComponent<OcMessage>();
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 110);
    w.Step();
    EXPECT_NEAR(ads.LastIntAdTime(), 210, 1.0 / 60 + 1e-9) << "the receiver's start runs Init";
}

TEST(OcMessage, AfterDestructionMessagesAreDropped) {
    ReceiverWorld w;
    AdsManager& ads = w.Ads();
    int answers = 0;
    ads.ShowRewardedVideo([&](bool) { ++answers; });
    w.scene.Destroy(w.receiver->GetGameObject());
    w.Step();
    w.side.Send(ResultMessages::videoCallBack);
    w.Step();
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(ads.HasPendingRewardedVideo());
}

TEST(OcMessage, ListensUnderItsObjectsName) {
    Support::World w;
    Korvo::Application::Android::RecordingSide other(w.messages, "AdsReceiver");
    w.side.Clear();
    w.scene.CreateObject("AdsReceiver").AddComponent<OcMessage>();
    w.Step();
    AdsManager& ads = w.Ads();
    int answers = 0;
    ads.ShowRewardedVideo([&](bool) { ++answers; });
    w.side.Send(ResultMessages::videoCallBack);  // to "OcMessage": nobody there
    w.Step();
    EXPECT_EQ(answers, 0);
    other.Send(ResultMessages::videoCallBack);
    w.Step();
    EXPECT_EQ(answers, 1);
}

}  // namespace
