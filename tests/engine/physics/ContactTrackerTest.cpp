#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TouchRecord Touch(uint32_t a, uint32_t b, float distance = 0, bool trigger = false) {
    TouchRecord t;
    t.serialA = a;
    t.serialB = b;
    t.slotA = int(a);
    t.slotB = int(b);
    t.distance = distance;
    t.trigger = trigger;
    t.normal = {0, 1, 0};
    return t;
}

TEST(ContactTracker, EndsComeBeforeStartsEachInPairOrder) {
    ContactTracker tracker;
    std::vector<TouchEvent> events;
    tracker.Observe(Touch(5, 2));
    tracker.Observe(Touch(1, 3));
    tracker.End(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].start);
    EXPECT_EQ(events[0].touch.serialA, 1u);
    EXPECT_EQ(events[1].touch.serialA, 2u) << "pairs are stored lower serial first";
    EXPECT_EQ(events[1].touch.normal.y, -1.0f) << "swapping the sides flips the normal";

    events.clear();
    tracker.Observe(Touch(2, 5));
    tracker.Observe(Touch(4, 9));
    tracker.End(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].start);
    EXPECT_EQ(events[0].touch.Key(), Touch(1, 3).Key());
    EXPECT_TRUE(events[1].start);
    EXPECT_EQ(events[1].touch.Key(), Touch(4, 9).Key());
}

TEST(ContactTracker, SeveralPointsOfOnePairAreOneTouchKeepingTheDeepest) {
    ContactTracker tracker;
    std::vector<TouchEvent> events;
    tracker.Observe(Touch(1, 2, 0.005f));
    tracker.Observe(Touch(2, 1, -0.03f));
    tracker.Observe(Touch(1, 2, -0.01f));
    tracker.End(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].touch.distance, -0.03f);
    ASSERT_EQ(tracker.Touching().size(), 1u);
}

TEST(ContactTracker, ForgottenColliderRaisesNoEndAndSwitchingToTriggerIsANewPair) {
    ContactTracker tracker;
    std::vector<TouchEvent> events;
    tracker.Observe(Touch(1, 2));
    tracker.Observe(Touch(1, 3));
    tracker.End(events);
    events.clear();
    tracker.Forget(2);
    tracker.Observe(Touch(1, 3, 0, true));
    tracker.End(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].start);
    EXPECT_FALSE(events[0].touch.trigger);
    EXPECT_EQ(events[0].touch.serialB, 3u);
    EXPECT_TRUE(events[1].start);
    EXPECT_TRUE(events[1].touch.trigger);
}

}  // namespace
}  // namespace Engine
