#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Tween::Testing {
namespace {

using Loops = TweenTest;

TEST_F(Loops, RestartPlaysEachCycleFromTheFirstCyclesStartValues) {
    x = 2;
    int steps = 0;
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(4, 1.0f)).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete(Record(1));
    manager.Update(1.0f);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(steps, 1);
    x = 100;  // not a new start value: the first cycle captured 2
    manager.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(s.CompletedLoops(), 1);
    manager.Update(1.0f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(events.empty());
    manager.Update(0.5f);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Loops, RestartPutsEveryTweenBackToTheCycleStart) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(1, 1.0f)).Append(MoveX(2, 1.0f)).SetLoops(-1);
    manager.Update(2.0f);
    EXPECT_EQ(x, 2.0f);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);  // from 0 again, not from 2
}

TEST_F(Loops, RestartOfRelativeMovesLeavesNoDrift) {
    // The coin's bob: up then down, forever.
    Sequence s = manager.CreateSequence();
    s.Append(MoveBy({0, 0.4f, 0}, 0.5f, Ease::InOutSine))
        .Append(MoveBy({0, -0.4f, 0}, 0.5f, Ease::InOutSine))
        .SetLoops(-1);
    Step(60 * 30);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(position.y, 0.4f, 1e-4f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(Loops, YoyoPlaysEveryOtherCycleBackwards) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(1, 1.0f, Ease::InQuad)).SetLoops(2, LoopType::Yoyo).OnComplete(Record(1));
    manager.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    manager.Update(0.5f);
    EXPECT_EQ(x, 1.0f);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5625f);  // same curve, run backwards: InQuad(0.75)
    EXPECT_FLOAT_EQ(s.Elapsed(), 0.25f);
    manager.Update(0.75f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(events, (std::vector<int>{1}));
}

TEST_F(Loops, YoyoRunsCallbacksInBackwardCyclesInReverseOrderOncePerTurn) {
    Sequence s = manager.CreateSequence();
    s.AppendCallback(Record(1)).AppendInterval(0.5f).AppendCallback(Record(2)).AppendInterval(0.5f);
    s.AppendCallback(Record(3)).OnStepComplete(Record(0)).SetLoops(2, LoopType::Yoyo);
    manager.Update(1.25f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 0}));  // 3 sits at the turn: it does not run again
    manager.Update(0.5f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 0, 2}));
    manager.Update(0.3f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 0, 2, 1, 0}));
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Loops, IncrementalAddsTheSameChangeEachCycle) {
    x = 1;
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(3, 1.0f)).SetLoops(3, LoopType::Incremental);
    manager.Update(1.5f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    manager.Update(1.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Loops, IncrementalRelativeMovesApplyTheirChangeAgain) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveBy({2, 0, 0}, 1.0f)).SetLoops(-1, LoopType::Incremental);
    Step(60 * 4);
    EXPECT_NEAR(position.x, 8.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(position.x, 9.0f, 1e-4f);
}

struct Forever {
    LoopType type;
    float after;     // seconds played, at 1 s per cycle of a 0 -> 1 linear move
    float expected;  // x then
    int steps;       // OnStepComplete calls by then
};

class LoopForever : public TweenTest, public ::testing::WithParamInterface<Forever> {};

TEST_P(LoopForever, KeepsCyclingWithOneLargeStepOrManySmallOnes) {
    const Forever f = GetParam();
    for (bool oneStep : {true, false}) {
        Manager m;
        float v = 0;
        int steps = 0;
        Sequence s = m.CreateSequence();
        s.Append(
             m.To<float>([&] { return v; }, [&](const float& n) { v = n; }, 1.0f, 1.0f).SetEase(Ease::Linear))
            .SetLoops(-1, f.type)
            .OnStepComplete([&] { ++steps; });
        if (oneStep) {
            m.Update(f.after);
        } else {
            for (int i = 0; i < static_cast<int>(f.after * 4); ++i) m.Update(0.25f);
        }
        EXPECT_NEAR(v, f.expected, 1e-4f) << static_cast<int>(f.type) << " one step " << oneStep;
        EXPECT_EQ(steps, f.steps);
        EXPECT_TRUE(s.IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, LoopForever,
                         ::testing::Values(Forever{LoopType::Restart, 10.25f, 0.25f, 10},
                                           Forever{LoopType::Yoyo, 10.25f, 0.25f, 10},
                                           Forever{LoopType::Yoyo, 11.25f, 0.75f, 11},
                                           Forever{LoopType::Incremental, 10.25f, 10.25f, 10}));

TEST_F(Loops, AZeroLengthForeverLoopRunsOneCyclePerUpdate) {
    int calls = 0;
    Sequence s = manager.CreateSequence();
    s.AppendCallback([&] { ++calls; }).SetLoops(-1);
    manager.Update(10.0f);
    manager.Update(10.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.CompletedLoops(), 2);
}

}  // namespace
}  // namespace Engine::Tween::Testing
