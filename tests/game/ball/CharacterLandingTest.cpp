// The ball arriving fast on a real plate group: its body against the plates' own solid box,
// at the fall speeds play reaches (190 units/s and more) and beyond.
#include <cmath>
#include <ostream>
#include <string>

#include "framework/node/Pool.h"
#include "game/scene/TrackModels.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

using Engine::Vector3;

struct LandingCase {
    const char* name;
    float fall;     // units per second down, two and a half steps before the top
    float forward;  // the ball's forward speed
    float across;   // from the plates' middle line
    float along;    // down the group's top, where the centre's path meets it
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class FastLanding : public BallWorld, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(FastLanding, TheBallStaysOnTopOfAPlateGroup) {
    const LandingCase& c = GetParam();
    Start();
    ball->speed = c.forward;
    Engine::GameObject& hub = w.scene.CreateObject("plates");
    auto& pool = hub.AddComponent<Korvo::Pool>();
    pool.reference = Scene::BuildPlate;
    auto* plate = pool.Create<Entities::Plate>();
    ASSERT_NE(plate, nullptr);
    constexpr int kPlates = 3;
    plate->EnableColliders(kPlates);
    const Vector3 origin{1, -400, 250};
    plate->GetTransform().SetPosition(origin);
    const Engine::Quaternion slope = plate->GetTransform().GetRotation();
    const Vector3 up = slope * Vector3::Up(), down = slope * Vector3::Forward();
    const float length = Entities::Plate::kColliderLength * kPlates;
    const float top = 0.2f;  // of the solid box, in the plate's frame
    const float radius = Tuning::Ball::radius;

    // Aimed so the centre would cross the top at `along` two and a half steps on.
    const Vector3 v{0, -c.fall, c.forward};
    const Vector3 meet = origin + down * c.along + up * (top + radius) + Vector3{c.across, 0, 0};
    Place(meet - v * (2.5f / 60), v);
    bool landed = false;
    for (int frame = 0; frame < 12; ++frame) {
        ball->UpdateGame();
        w.Step();
        const Vector3 p = slope.Inverse() * (Position() - origin);
        landed = landed || ball->ground;
        if (std::fabs(p.x) < 3 && p.z > 0 && p.z < length) {
            ASSERT_GT(p.y, top + radius - 0.25f)
                << c.name << ", frame " << frame << ": the ball went into the plate";
        }
    }
    EXPECT_TRUE(landed) << c.name << ": the plate's trigger saw the landing";
    const Vector3 p = slope.Inverse() * (Position() - origin);
    if (std::fabs(p.x) < 3 && p.z < length) {
        EXPECT_LT(p.y, top + radius + 0.5f) << c.name << ": on the plate, not bounced off it";
        EXPECT_GT(Vector3::Dot(Velocity(), up), -2.0f) << c.name << ": no longer falling into it";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastLanding,
                         ::testing::Values(LandingCase{"Middle190", 190, 90, 0, 23},
                                           LandingCase{"NearTheEnd200", 200, 100, 0, 45.5f},
                                           LandingCase{"NearASide190", 190, 80, 2.6f, 10},
                                           LandingCase{"NearTheOtherSide250", 250, 90, -2.6f, 30},
                                           LandingCase{"FirstPlate300", 300, 60, 0, 2},
                                           LandingCase{"OverASeam400", 400, 60, 1, 15.63f},
                                           LandingCase{"Steep600", 600, 40, -1, 31.26f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Korvo::Application::Test
