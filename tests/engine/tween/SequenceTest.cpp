#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Tween::Testing {
namespace {

using Sequences = TweenTest;

TEST_F(Sequences, TwoSequencesCreatedInOneFrameStartInTheSameFrame) {
    manager.CreateSequence().Append(MoveX(1, 0.5f));
    manager.CreateSequence().Append(MoveY(1, 0.5f));
    EXPECT_EQ(x, 0.0f);  // nothing moves before the first Update
    Step(1);
    EXPECT_NEAR(x, kFrame / 0.5f, 1e-6f);
    EXPECT_EQ(x, y);
}

TEST_F(Sequences, AppendedTweensRunOneAfterAnotherFromWhereThePreviousEnded) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(10, 0.5f)).Append(MoveX(20, 0.5f));
    x = 4;  // start values are read when playback reaches a tween, not at creation
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 7);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 10);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 15);  // second tween from 10, not from the 0 or 4 seen earlier
    manager.Update(0.25f);
    EXPECT_EQ(x, 20.0f);
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Sequences, TimeLeftOverInAFrameCarriesIntoTheNextItem) {
    manager.CreateSequence().Append(MoveX(1, 0.1f)).Append(MoveY(1, 0.1f));
    manager.Update(0.15f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
}

struct CallbackTiming {
    float interval;
    int frame;  // first frame at which elapsed >= interval, at 1/60 s per frame
};

class CallbackAfterInterval : public TweenTest, public ::testing::WithParamInterface<CallbackTiming> {};

TEST_P(CallbackAfterInterval, RunsInTheFrameWhereElapsedReachesIt) {
    const CallbackTiming c = GetParam();
    manager.CreateSequence().AppendInterval(c.interval).AppendCallback(Record(1));
    int frame = 0;
    while (events.empty() && frame < 1000) {
        manager.Update(kFrame);
        ++frame;
    }
    EXPECT_EQ(frame, c.frame) << "interval " << c.interval;
}

INSTANTIATE_TEST_SUITE_P(Intervals, CallbackAfterInterval,
                         ::testing::Values(CallbackTiming{0.0f, 1}, CallbackTiming{kFrame, 1},
                                           CallbackTiming{0.1f, 6}, CallbackTiming{0.5f, 30},
                                           CallbackTiming{1.0f, 60}, CallbackTiming{0.11f, 7}));

TEST_F(Sequences, CallbacksAtTimeZeroRunAtTheFirstUpdateNotBefore) {
    Sequence s = manager.CreateSequence();
    s.AppendCallback(Record(1)).AppendInterval(0).Append(MoveX(5, 0)).AppendCallback(Record(2));
    EXPECT_TRUE(events.empty());
    manager.Update(kFrame);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Sequences, CallbacksRunInOrderThenStepCompleteThenComplete) {
    Sequence s = manager.CreateSequence();
    s.AppendCallback(Record(1))
        .AppendInterval(0.2f)
        .AppendCallback(Record(2))
        .Append(MoveX(1, 0.1f))
        .AppendCallback(Record(3))
        .OnStepComplete(Record(10))
        .OnComplete([this] {
            events.push_back(20);
            EXPECT_EQ(x, 1.0f);  // the last tween has reached its end
        });
    Step(6);  // 0.1 s
    EXPECT_EQ(events, (std::vector<int>{1}));
    Step(6);  // 0.2 s
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    manager.Update(1.0f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 10, 20}));
    manager.Update(1.0f);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(Sequences, ItemsAppendedWhilePlayingMakeItLonger) {
    Sequence s = manager.CreateSequence();
    s.AppendInterval(0.2f);
    manager.Update(0.1f);
    s.AppendCallback(Record(1)).Append(MoveX(1, 0.2f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    manager.Update(0.05f);
    EXPECT_TRUE(events.empty());
    manager.Update(0.1f);
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    // A callback may extend its own sequence too.
    s.AppendCallback([this, s]() mutable { s.AppendCallback(Record(2)); });
    manager.Update(0.5f);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Sequences, AnEmptySequenceCompletesAtItsFirstUpdate) {
    Sequence s = manager.CreateSequence();
    s.OnComplete(Record(1));
    EXPECT_EQ(manager.PlayingCount(), 1u);
    manager.Update(0);
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(manager.PlayingCount(), 0u);
}

TEST_F(Sequences, ACompletedSequenceAndItsTweensBecomeInvalid) {
    Tween t = MoveX(1, 0.1f);
    Sequence s = manager.CreateSequence();
    s.Append(t).SetId("fade");
    EXPECT_TRUE(t.IsValid());
    EXPECT_EQ(s.GetId(), "fade");
    Step(10);
    EXPECT_FALSE(s);
    EXPECT_FALSE(t);
    EXPECT_EQ(s.GetId(), "");
    EXPECT_EQ(s.Duration(), 0.0f);
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_EQ(manager.PlayingCount(), 0u);
}

TEST_F(Sequences, ATweenNeverAppendedIsDroppedAtTheNextUpdate) {
    Tween loose = MoveX(1, 0.1f);
    EXPECT_TRUE(loose.IsValid());
    manager.Update(kFrame);
    EXPECT_FALSE(loose.IsValid());
    Sequence s = manager.CreateSequence();
    s.Append(loose).AppendCallback(Record(1));  // appending a dropped tween does nothing
    EXPECT_EQ(s.Duration(), 0.0f);
    Step(1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Sequences, ATweenBelongsToOneSequenceOnly) {
    Tween t = MoveX(1, 1.0f);
    Sequence a = manager.CreateSequence();
    Sequence b = manager.CreateSequence();
    a.Append(t);
    b.Append(t);
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
    EXPECT_EQ(b.Duration(), 0.0f);
}

TEST_F(Sequences, TimeScaleMultipliesTheStep) {
    Sequence fast = manager.CreateSequence();
    fast.Append(MoveX(1, 1.0f)).SetTimeScale(2);
    Sequence stopped = manager.CreateSequence();
    stopped.Append(MoveY(1, 1.0f)).SetTimeScale(0);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(fast.Elapsed(), 0.5f);
    EXPECT_EQ(y, 0.0f);
    fast.SetTimeScale(-3);  // never runs time backwards
    EXPECT_EQ(fast.GetTimeScale(), 0.0f);
    stopped.SetTimeScale(4);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(Sequences, PauseStopsAdvancingAndPlayResumesFromTheSamePoint) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(1, 1.0f)).AppendCallback(Record(1));
    manager.Update(0.25f);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsValid());
    EXPECT_EQ(manager.PlayingCount(), 0u);
    EXPECT_EQ(manager.SequenceCount(), 1u);
    manager.Update(5.0f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    manager.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_TRUE(events.empty());
    manager.Update(0.25f);
    EXPECT_EQ(events, (std::vector<int>{1}));
}

TEST_F(Sequences, EaseSetAfterAppendTakesEffectEvenMidPlay) {
    Tween t = MoveX(1, 1.0f);
    manager.CreateSequence().Append(t);
    t.SetEase(Ease::InQuad);
    EXPECT_EQ(t.GetEase(), Ease::InQuad);
    manager.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.SetEase(Ease::OutQuad);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.9375f);
    t.SetEase(Ease::OutElastic, 0, 0.6f);
    EXPECT_EQ(t.GetPeriod(), 0.6f);
}

TEST_F(Sequences, TweensWithoutAnEaseUseTheManagersDefault) {
    EXPECT_EQ(manager.GetDefaultEase(), Ease::OutQuad);
    Tween t = manager.To<float>([this] { return x; }, [this](const float& v) { x = v; }, 1.0f, 1.0f);
    EXPECT_EQ(t.GetEase(), Ease::Unset);
    manager.CreateSequence().Append(t);
    manager.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    manager.SetDefaultEase(Ease::Linear);  // read while playing, not fixed at creation
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    manager.Update(0.05f);
    EXPECT_FLOAT_EQ(x, 0.8f);
}

TEST_F(Sequences, SequencesAdvanceInCreationOrder) {
    for (int i = 0; i < 5; ++i) manager.CreateSequence().AppendCallback(Record(i));
    manager.Update(kFrame);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace Engine::Tween::Testing
