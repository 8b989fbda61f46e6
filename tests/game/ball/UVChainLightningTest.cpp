// The lightning bolt: lifetime, where its links fall, and how finely they are broken.
#include "game/ball/UVChainLightning.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

TEST_F(BallWorld, ABoltLivesFortyFramesHangingOverTheBall) {
    Start();
    UVChainLightning& bolt = *ball->uvLight1;
    Place({3, -50, 200});
    bolt.StartLight(ball);
    Engine::Vector3 previousEnd{};
    for (int frame = 1; frame <= UVChainLightning::kLife; ++frame) {
        Place({3, -50, 200});
        w.Step();
        ASSERT_TRUE(bolt.states.create) << frame;
        const Engine::Vector3 top = bolt.start->GetPosition();
        EXPECT_NEAR(Engine::Vector3::Distance(top, Position() + Engine::Vector3{0, bolt.yOffset, 0}), 0,
                    1e-3);
        const auto& line = bolt.lineRenderer->positions;
        ASSERT_GE(line.size(), 2u);
        // Each link starts where the last one ended and ends within the drawn box below the top.
        EXPECT_EQ(bolt.startPoint, previousEnd) << frame;
        const Engine::Vector3 end = bolt.endPoint;
        EXPECT_TRUE(end.x >= -30 && end.x <= 29 && end.y >= -100 && end.y <= -1 && end.z >= 0 && end.z <= 49)
            << end.x << " " << end.y << " " << end.z;
        EXPECT_NEAR(Engine::Vector3::Distance(line.front(), top + bolt.startPoint), 0, 1e-3);
        EXPECT_NEAR(Engine::Vector3::Distance(line.back(), top + end), 0, 1e-3);
        previousEnd = end;
    }
    w.Step();
    EXPECT_FALSE(bolt.states.create);
    EXPECT_TRUE(bolt.lineRenderer->positions.empty());
}

struct DetailCase {
    float displacement;
    float detail;
    size_t points;  // the split points plus the end
};

class BoltDetail : public BallWorld, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(BoltDetail, SplitsWhileTheStrayIsAtLeastTheDetail) {
    const DetailCase& c = GetParam();
    UVChainLightning& bolt = *ball->uvLight2;
    bolt.displacement = c.displacement;
    bolt.detail = c.detail;
    bolt.StartLight(ball);
    w.Step();
    EXPECT_EQ(bolt.lineRenderer->positions.size(), c.points);
}

INSTANTIATE_TEST_SUITE_P(Strays, BoltDetail,
                         ::testing::Values(DetailCase{0.5f, 1, 2},    // straight
                                           DetailCase{1, 1, 3},       // split once: 1, then 0.5
                                           DetailCase{16, 1.5f, 17},  // 16, 8, 4, 2: four levels
                                           DetailCase{16, 0, 2}));    // no detail draws it straight
}  // namespace
}  // namespace Korvo::Application::Test
