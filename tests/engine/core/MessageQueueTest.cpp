#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MessageQueue.h"

namespace {

using Engine::MessageQueue;

struct Recorder : Engine::MessageReceiver {
    MessageQueue* queue = nullptr;
    std::vector<std::string> got;
    void OnMessage(std::string_view method, std::string_view argument) override {
        got.push_back(std::string(method) + "(" + std::string(argument) + ")");
        // An answer posted while delivering waits for the next delivery.
        if (queue && method == "ask") queue->Post("r", "answer", "");
    }
};

// Messages are written over the slots of earlier ones: each must arrive exactly as posted,
// once, whatever was longer before it.
TEST(MessageQueue, EachMessageArrivesOnceAndWholeOverTheSlotsOfEarlierOnes) {
    MessageQueue mq;
    Recorder r;
    r.queue = &mq;
    mq.Register("r", &r);
    struct Round {
        std::vector<std::pair<std::string, std::string>> posted;
        std::vector<std::string> delivered;  // at this round's delivery
    };
    const Round rounds[] = {
        {{{"InterstitialAdCallBackFail", "a long argument beyond any small string"}, {"x", "1"}},
         {"InterstitialAdCallBackFail(a long argument beyond any small string)", "x(1)"}},
        {{{"v", ""}}, {"v()"}},
        {{{"ask", "2"}, {"y", "3"}, {"z", ""}}, {"ask(2)", "y(3)", "z()"}},
        {{}, {"answer()"}},
        {{}, {}},
        {{{"w", "4"}}, {"w(4)"}},  // into the slots the three above were in
    };
    for (size_t i = 0; i < std::size(rounds); ++i) {
        for (const auto& [method, argument] : rounds[i].posted) mq.Post("r", method, argument);
        EXPECT_EQ(mq.Pending(), rounds[i].delivered.size()) << "round " << i;
        r.got.clear();
        EXPECT_EQ(mq.Deliver(), rounds[i].delivered.size()) << "round " << i;
        EXPECT_EQ(r.got, rounds[i].delivered) << "round " << i;
    }
}

}  // namespace
