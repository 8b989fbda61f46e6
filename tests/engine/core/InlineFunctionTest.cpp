#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

struct Tracker {
    int* alive;
    explicit Tracker(int* a) : alive(a) { ++*alive; }
    Tracker(const Tracker& o) : alive(o.alive) { ++*alive; }
    Tracker(Tracker&& o) noexcept : alive(o.alive) { ++*alive; }
    ~Tracker() { --*alive; }
};

TEST(InlineFunction, EmptyUntilGivenACallable) {
    InlineFunction<int(int)> f;
    EXPECT_FALSE(f);
    EXPECT_TRUE(f == nullptr);
    int (*none)(int) = nullptr;
    InlineFunction<int(int)> fromNullPointer = none;
    EXPECT_FALSE(fromNullPointer);
    f = [](int v) { return v * 2; };
    ASSERT_TRUE(f);
    EXPECT_EQ(f(21), 42);
    f.reset();
    EXPECT_FALSE(f);
}

TEST(InlineFunction, KeepsMutableStateAcrossCallsAndCopies) {
    InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    InlineFunction<int()> copy = counter;  // copies the state as it is now
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(counter(), 3);
    InlineFunction<int()> moved = std::move(counter);
    EXPECT_FALSE(counter);  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_EQ(moved(), 4);
}

TEST(InlineFunction, DestroysCapturesExactlyOnce) {
    int alive = 0;
    {
        InlineFunction<void()> f = [t = Tracker(&alive)] { (void)t; };
        EXPECT_EQ(alive, 1);
        InlineFunction<void()> g = f;
        EXPECT_EQ(alive, 2);
        InlineFunction<void()> h = std::move(g);
        EXPECT_EQ(alive, 2);
        f = std::move(h);  // replaces f's own capture
        EXPECT_EQ(alive, 1);
        f = nullptr;
        EXPECT_EQ(alive, 0);
        f = [t = Tracker(&alive)] { (void)t; };
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(InlineFunction, HoldsMoveOnlyCallables) {
    InlineFunction<int()> f = [p = std::make_unique<int>(7)] { return *p; };
    EXPECT_FALSE(f.IsCopyable());
    InlineFunction<int()> g = std::move(f);
    EXPECT_EQ(g(), 7);
    EXPECT_DEATH({ InlineFunction<int()> copy = g; }, "move-only");
}

TEST(InlineFunction, CallingAnEmptyFunctionIsAClearFailure) {
    InlineFunction<void()> f;
    EXPECT_DEATH(f(), "empty");
}

TEST(InlineFunction, PassesArgumentsThrough) {
    InlineFunction<void(const int&, int&)> add = [](const int& a, int& out) { out += a; };
    int total = 1;
    add(4, total);
    EXPECT_EQ(total, 5);
    static_assert(sizeof(InlineFunction<void()>) <= 64);
}

}  // namespace
}  // namespace Engine
