#include "framework/utils/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "framework/utils/List_Random.h"
#include "tests/support/World.h"

using Korvo::Math;

namespace {

TEST(MathRandom, IntegerBoundsAreBothIncluded) {
    Support::World services;
    int zeros = 0;
    for (int i = 0; i < 10000; ++i) {
        const int draw = Math::Random(0, 1);
        ASSERT_TRUE(draw == 0 || draw == 1) << draw;
        zeros += draw == 0;
    }
    EXPECT_NEAR(zeros, 5000, 250);
    std::map<int, int> seen;
    for (int i = 0; i < 7000; ++i) ++seen[Math::Random(-3, 3)];
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, -3);
    EXPECT_EQ(seen.rbegin()->first, 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Math::Random(5, 5), 5);
    const int wide = Math::Random(INT_MIN, INT_MAX);  // the whole range must not overflow
    (void)wide;
}

TEST(MathRandom, FloatBoundsAreBothIncluded) {
    Support::World services;
    // Two neighbouring floats: both ends must come up.
    const float low = 2.0f;
    const float high = std::nextafter(2.0f, 3.0f);
    int lows = 0, highs = 0;
    for (int i = 0; i < 1000; ++i) {
        const float draw = Math::Random(low, high);
        lows += draw == low;
        highs += draw == high;
    }
    EXPECT_EQ(lows + highs, 1000);
    EXPECT_GT(lows, 0);
    EXPECT_GT(highs, 0);
    for (int i = 0; i < 10000; ++i) {
        const float draw = Math::Random(-1.5, 2.5);
        ASSERT_GE(draw, -1.5f);
        ASSERT_LE(draw, 2.5f);
    }
    EXPECT_EQ(Math::Random(0.25f, 0.25f), 0.25f);
}

TEST(MathRandom, ASeedReplaysTheSameDraws) {
    Engine::Random first(99), second(99), other(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int a = first.NextInt(0, 1000);
        EXPECT_EQ(a, second.NextInt(0, 1000));
        differs |= a != other.NextInt(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(MathRandom, ProbablyIsADrawFromZeroToHundredBelowTheProbability) {
    Support::World services;
    // The same seed gives the same draw, so each answer can be checked against it.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        services.random.Seed(seed);
        const int draw = Math::Random(0, 100);
        for (double p : {0.0, 1.0, 49.5, 50.0, 99.0, 100.0, 101.0}) {
            services.random.Seed(seed);
            EXPECT_EQ(Math::Probably(p), draw < p) << "draw " << draw << " p " << p;
        }
    }
    int misses = 0;
    for (int i = 0; i < 101000; ++i) misses += !Math::Probably(100);
    EXPECT_NEAR(misses, 1000, 150);  // 100 is the one draw not below 100
}

TEST(MathRandom, PicksFromListsAndRejectsEmptyOnes) {
    Support::World services;
    const std::vector<int> values = {4, 8, 15};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[Math::Random(values)];
        ++seen[Korvo::List_Random::Random(values)];
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Math::Random({6}), 6);
    EXPECT_THROW(Math::Random(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(Korvo::List_Random::Random(std::vector<std::string>{}), std::out_of_range);
}

TEST(MathRounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<float, float> rounds[] = {
        {2.5f, 2}, {-2.5f, -2}, {2.6f, 3},  {3.5f, 4}, {0.5f, 0},
        {1.5f, 2}, {-1.5f, -2}, {-0.4f, 0}, {7.0f, 7}, {8388607.5f, 8388608}};
    for (const auto& [value, expected] : rounds) EXPECT_EQ(Math::Round(value), expected) << value;
    const std::pair<float, float> floors[] = {{-1.5f, -2}, {1.5f, 1}, {-2.0f, -2}, {0.0f, 0}};
    for (const auto& [value, expected] : floors) EXPECT_EQ(Math::Floor(value), expected) << value;
}

TEST(MathHelpers, ClampsAndAngles) {
    EXPECT_EQ(Math::Range(-5, 0, 10), 0);
    EXPECT_EQ(Math::Range(15, 0, 10), 10);
    EXPECT_EQ(Math::Range(5, 0, 10), 5);
    EXPECT_EQ(Math::Range(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Math::Range(0.1, 0.2, 1.0), 0.2f);
    EXPECT_EQ(Math::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Math::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_EQ(Math::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_EQ(Math::Abs(INT_MIN + 1), INT_MAX);
    EXPECT_EQ(Math::Abs(-2.5), 2.5f);
    EXPECT_EQ(Math::Max(3, 9), 9);
    EXPECT_EQ(Math::Min(0.1, 0.2), 0.1f);
    EXPECT_EQ(Math::Rad2Deg(1.0), static_cast<double>(57.29578f));
    EXPECT_EQ(Math::Deg2Rad(180.0), 180.0 * static_cast<double>(0.017453292f));
    EXPECT_FLOAT_EQ(Math::Atan2(1.0f, 0.0f), 1.5707964f);  // x is the ordinate
    EXPECT_FLOAT_EQ(Math::Atan2(0.0f, -1.0f), 3.1415927f);
    EXPECT_FLOAT_EQ(Math::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_FLOAT_EQ(Math::Sin(Math::Cos(0.0f) * 0.0f), 0.0f);
}

TEST(MathRandom, WithoutAGeneratorSaysSo) {
    Engine::ServicesScope none(Engine::Services{});
    EXPECT_THROW(Math::Random(0, 1), std::logic_error);
}

}  // namespace
