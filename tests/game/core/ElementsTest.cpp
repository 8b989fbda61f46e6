#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/node/Node.h"
#include "framework/node/Pool.h"
#include "game/core/Elements.h"
#include "tests/support/World.h"

namespace {

using Korvo::Application::Elements;

Engine::GameObject& Piece(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("piece", parent, false);
    o.AddComponent<Korvo::Node>();
    return o;
}

struct Registry : ::testing::Test {
    Support::World w;
    Elements* elements = nullptr;
    std::vector<Korvo::Pool*> all;
    void SetUp() override {
        auto& root = w.scene.CreateObject("Elements", nullptr, false);
        elements = &root.AddComponent<Elements>();
        Korvo::Pool** fields[] = {&elements->decoration1,
                                  &elements->decoration2,
                                  &elements->decoration3,
                                  &elements->decoration4,
                                  &elements->decoration5,
                                  &elements->plate,
                                  &elements->boost,
                                  &elements->coin,
                                  &elements->characterDecoration1,
                                  &elements->characterDecoration2,
                                  &elements->characterDecoration3,
                                  &elements->currency,
                                  &elements->wheelParticle,
                                  &elements->finishPlate,
                                  &elements->tunnels,
                                  &elements->thinSlope,
                                  &elements->thinSlopeS,
                                  &elements->begin,
                                  &elements->diskCircle,
                                  &elements->diskDiamond,
                                  &elements->diskTriangle,
                                  &elements->rollerEnd};
        for (Korvo::Pool** field : fields) {
            auto& pool = w.scene.CreateObject("pool", &root.GetTransform()).AddComponent<Korvo::Pool>();
            pool.reference = Piece;
            *field = field == &elements->currency ? &pool : elements->Track(&pool);
            all.push_back(&pool);
        }
        root.SetActive(true);
        w.Step();
        for (Korvo::Pool* pool : all) pool->Create();
    }
};

TEST_F(Registry, ClearEmptiesEveryTrackPoolButKeepsTheInterfaceCoins) {
    Korvo::Node* first = elements->plate->Element(0);
    elements->Clear();
    for (Korvo::Pool* pool : all) EXPECT_EQ(pool->Count(), pool == elements->currency ? 1 : 0);
    EXPECT_EQ(elements->plate->Create(), first) << "the next take reuses the copy";
    EXPECT_EQ(elements->plate->parameters.capacity, 1);
}

TEST_F(Registry, PauseFreezesTheTrackAndNotTheInterfaceCoins) {
    elements->Pause();
    for (Korvo::Pool* pool : all)
        EXPECT_EQ(pool->Element(0)->pause.state, pool != elements->currency)
            << pool->GetGameObject().GetName();
    elements->Pause();
    elements->Resume();
    for (Korvo::Pool* pool : all) EXPECT_FALSE(pool->Element(0)->pause.state);
}

}  // namespace
