#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Tween::Testing {
namespace {

using Kills = TweenTest;

TEST_F(Kills, KillWithoutCompletingRunsNoCallbackAndLeavesValuesWhereTheyAre) {
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(1, 1.0f)).AppendCallback(Record(1)).OnStepComplete(Record(2)).OnComplete(Record(3));
    manager.Update(0.5f);
    s.Kill();
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(manager.PlayingCount(), 0u);
    manager.Update(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(Kills, KillCompletingJumpsToTheEndAndRunsEachCallbackOnce) {
    Sequence s = manager.CreateSequence();
    s.AppendCallback(Record(1))
        .Append(MoveX(1, 1.0f))
        .AppendCallback(Record(2))
        .Append(MoveY(5, 1.0f))  // never reached before the kill: starts and ends now
        .AppendCallback(Record(3))
        .OnStepComplete(Record(4))
        .OnComplete(Record(5));
    y = 2;
    manager.Update(0.5f);
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(s.IsValid());
    s.Kill(true);
    manager.Update(1.0f);
    EXPECT_EQ(events.size(), 5u);
}

struct FinalState {
    int loops;
    LoopType type;
    float expected;  // x after Kill(true) in the first cycle of a 0 -> 1 move
};

class KillCompletingLoops : public TweenTest, public ::testing::WithParamInterface<FinalState> {};

TEST_P(KillCompletingLoops, LandsOnTheStateOfTheLastCycle) {
    const FinalState f = GetParam();
    int steps = 0;
    Sequence s = manager.CreateSequence();
    s.Append(MoveX(1, 1.0f)).Append(MoveBy({1, 0, 0}, 1.0f)).SetLoops(f.loops, f.type);
    s.OnStepComplete([&] { ++steps; });
    manager.Update(0.5f);
    s.Kill(true);
    EXPECT_FLOAT_EQ(x, f.expected);
    EXPECT_FLOAT_EQ(position.x, f.expected);
    EXPECT_EQ(steps, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, KillCompletingLoops,
                         ::testing::Values(FinalState{3, LoopType::Restart, 1},
                                           FinalState{2, LoopType::Yoyo, 0}, FinalState{3, LoopType::Yoyo, 1},
                                           FinalState{3, LoopType::Incremental, 3},
                                           FinalState{-1, LoopType::Restart, 1}));

TEST_F(Kills, ByTargetAndByIdCountWhatTheyKill) {
    int a = 0, b = 0;
    Sequence a1 = manager.CreateSequence();
    a1.SetTarget(&a).Append(MoveX(1, 1.0f)).OnComplete(Record(1));
    Sequence a2 = manager.CreateSequence();
    a2.SetTarget(&a).SetId("animation");
    Sequence b1 = manager.CreateSequence();
    b1.SetTarget(&b).SetId("animation.boost").Append(MoveY(1, 1.0f)).OnComplete(Record(2));
    Tween looseForA = MoveX(3, 1.0f).SetTarget(&a);
    EXPECT_EQ(looseForA.GetTarget(), &a);

    EXPECT_EQ(manager.Kill(nullptr), 0);
    EXPECT_EQ(manager.Kill(&a), 3);  // two sequences and the loose tween
    EXPECT_FALSE(a1 || a2 || looseForA);
    EXPECT_TRUE(b1.IsValid());
    EXPECT_TRUE(events.empty());

    EXPECT_EQ(manager.KillById("animation"), 0);  // ids match whole, not by prefix
    EXPECT_EQ(manager.KillById("animation.boost", true), 1);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<int>{2}));
}

TEST_F(Kills, LongIdsStillMatchExactly) {
    const std::string base(60, 'a');
    Sequence one = manager.CreateSequence();
    one.SetId(base + "1");
    Sequence two = manager.CreateSequence();
    two.SetId(base + "2");
    EXPECT_EQ(manager.KillById(base + "2"), 1);
    EXPECT_TRUE(one.IsValid());
    EXPECT_FALSE(two.IsValid());
}

TEST_F(Kills, KillAllRunsNoCallback) {
    for (int i = 0; i < 4; ++i) manager.CreateSequence().Append(MoveX(1, 1.0f)).OnComplete(Record(i));
    Tween loose = MoveY(1, 1.0f);
    manager.KillAll();
    EXPECT_EQ(manager.SequenceCount(), 0u);
    EXPECT_FALSE(loose.IsValid());
    manager.Update(2.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x, 0.0f);
}

TEST_F(Kills, StaleHandlesDoNothingEvenAfterTheirSlotIsReused) {
    Sequence old = manager.CreateSequence();
    Tween oldTween = MoveX(1, 1.0f);
    old.Append(oldTween);
    old.Kill();
    manager.Update(0);
    Sequence fresh = manager.CreateSequence();  // likely the same slot
    Tween freshTween = MoveY(1, 1.0f);
    fresh.Append(freshTween).SetId("fresh");
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(oldTween == freshTween);

    old.Pause();
    old.SetTimeScale(0).SetLoops(-1).SetId("old").OnComplete(Record(1)).AppendCallback(Record(2));
    old.Append(MoveX(5, 0));
    old.Kill(true);
    oldTween.SetEase(Ease::InBack).SetTarget(&x).SetId("old");
    EXPECT_FALSE(old.IsValid());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.GetId(), "");
    EXPECT_EQ(old.GetTarget(), nullptr);
    EXPECT_EQ(old.GetTimeScale(), 0.0f);
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_EQ(oldTween.GetEase(), Ease::Unset);
    EXPECT_EQ(oldTween.GetTarget(), nullptr);

    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.GetId(), "fresh");
    EXPECT_EQ(freshTween.GetEase(), Ease::Linear);
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    manager.Update(1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(events.empty());

    Sequence none;
    none.Kill(true);
    none.Append(MoveX(1, 1.0f));
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(Tween{}.IsValid());
}

TEST_F(Kills, ASequenceMayKillItselfInsideItsOwnCallback) {
    int captureAlive = 0;
    struct Guard {
        int* count;
        explicit Guard(int* c) : count(c) { ++*count; }
        Guard(Guard&& o) noexcept : count(o.count) { ++*count; }
        ~Guard() { --*count; }
    };
    Sequence s = manager.CreateSequence();
    s.AppendCallback([this, &s, &captureAlive, g = Guard(&captureAlive)] {
        s.Kill();
        EXPECT_EQ(captureAlive, 1) << "the running callback must not be destroyed under itself";
        events.push_back(1);
        (void)g;
    });
    s.AppendCallback(Record(2)).Append(MoveX(1, 0)).OnComplete(Record(3));
    manager.Update(kFrame);
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(captureAlive, 0);  // released once the Update was done
}

TEST_F(Kills, KillCompletingFromInsideItsOwnCallbackFinishesOnce) {
    Sequence s = manager.CreateSequence();
    s.AppendCallback([this, &s] {
         events.push_back(1);
         s.Kill(true);
     })
        .Append(MoveX(1, 1.0f))
        .AppendCallback(Record(2))
        .OnStepComplete([this, &s] {
            events.push_back(3);
            s.Kill(true);  // already finishing: nothing more
        })
        .OnComplete(Record(4));
    manager.Update(kFrame);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(s.IsValid());
}

TEST_F(Kills, CallbacksMayCreateAndKillOtherSequences) {
    Sequence later = manager.CreateSequence();
    Sequence victim;
    Sequence child;
    manager.CreateSequence().AppendCallback([&] {
        events.push_back(1);
        victim.Kill();  // created after this one: must not advance this frame
        child = manager.CreateSequence();
        child.AppendCallback(Record(3));
    });
    victim = manager.CreateSequence();
    victim.AppendCallback(Record(2));
    later.AppendInterval(1.0f);
    manager.Update(kFrame);
    EXPECT_EQ(events, (std::vector<int>{1}));  // the child starts at the next Update
    EXPECT_TRUE(child.IsValid());
    manager.Update(kFrame);
    EXPECT_EQ(events, (std::vector<int>{1, 3}));
    EXPECT_TRUE(later.IsPlaying());
}

TEST_F(Kills, ManyCreateKillRoundsRecycleSlotsSafely) {
    std::vector<Sequence> live;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) {
            Sequence s = manager.CreateSequence();
            s.Append(MoveX(static_cast<float>(i), 0.1f)).AppendCallback([this, s]() mutable {
                events.push_back(1);
                s.Kill();
            });
            live.push_back(s);
        }
        for (size_t i = 0; i < live.size(); i += 2) live[i].Kill();
        Step(10);
        for (const Sequence& s : live) EXPECT_FALSE(s.IsValid());
        live.clear();
    }
    EXPECT_EQ(events.size(), 50u * 10u);
    EXPECT_EQ(manager.SequenceCount(), 0u);
}

}  // namespace
}  // namespace Engine::Tween::Testing
