#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "framework/node/Pool.h"
#include "tests/support/World.h"

using namespace Korvo;

namespace {
Engine::GameObject& BuildProbe(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("pooled", parent, false);
    o.AddComponent<Probe>();
    return o;
}

struct PoolFixture : ::testing::Test {
    Support::World w;
    Pool* pool = nullptr;
    void SetUp() override {
        auto& o = w.scene.CreateObject("pool", nullptr, false);
        pool = &o.AddComponent<Pool>();
        pool->reference = BuildProbe;
        o.SetActive(true);
    }
    Probe* Take() { return pool->Create<Probe>(); }
    void ExpectIndexesMatchPositions() {
        for (size_t i = 0; i < pool->elements.size(); ++i) EXPECT_EQ(pool->elements[i]->poolIndex, int(i));
    }
};
}  // namespace

TEST_F(PoolFixture, GrowsOneCopyOnlyWhenAllAreLive) {
    Probe* a = Take();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool->parameters.capacity, 1);
    a->Destroy(true);
    EXPECT_EQ(Take(), a) << "a free copy is reused";
    EXPECT_EQ(pool->parameters.capacity, 1);
    Take();
    EXPECT_EQ(pool->parameters.capacity, 2);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(a->creates, 2);
    EXPECT_EQ(a->starts, 1);
}

TEST_F(PoolFixture, ReservedCopiesAreHandedOutWithoutGrowing) {
    pool->Reserve(3);
    EXPECT_EQ(pool->parameters.capacity, 3);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->parameters.index, -1);
    for (Node* e : pool->elements) EXPECT_FALSE(e->states.create);
    w.Step(1);  // the copies' start hooks return nothing: their slots are free already
    EXPECT_EQ(pool->parameters.index, -1);
    Probe* a = Take();
    Probe* b = Take();
    Probe* c = Take();
    EXPECT_EQ(pool->parameters.capacity, 3);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(a->creates + b->creates + c->creates, 3);
    ExpectIndexesMatchPositions();
    pool->Reserve(2);
    EXPECT_EQ(pool->parameters.capacity, 3) << "never shrinks";
    Take();
    EXPECT_EQ(pool->parameters.capacity, 4);
}

TEST_F(PoolFixture, DestroyingTheMiddleSwapsWithTheLast) {
    Probe* a = Take();
    Probe* b = Take();
    Probe* c = Take();
    b->Destroy(true);
    EXPECT_EQ(pool->elements[1], c);
    EXPECT_EQ(c->poolIndex, 1);
    EXPECT_EQ(pool->parameters.index, 1);
    EXPECT_EQ(pool->Count(), 2);
    ExpectIndexesMatchPositions();
    EXPECT_EQ(Take(), b) << "the next take hands out the element just returned";
    EXPECT_EQ(pool->Element(), b);
    (void)a;
}

TEST_F(PoolFixture, ClearReturnsEveryoneWithoutDestroyHooks) {
    Probe* p[5];
    for (auto*& e : p) e = Take();
    auto s = p[2]->GetSequence();
    s.AppendInterval(10);
    p[2]->Sequence();
    pool->Clear();
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->parameters.index, -1);
    for (Probe* e : p) {
        EXPECT_EQ(e->destroys, 0);
        EXPECT_FALSE(e->states.create);
        EXPECT_TRUE(e->states.pool);
        EXPECT_FALSE(e->GetGameObject().ActiveSelf());
    }
    EXPECT_FALSE(s.IsValid()) << "deactivation still stops the sequences";
    EXPECT_EQ(Take(), p[0]) << "clearing keeps the order of the list";
}

TEST_F(PoolFixture, ASlotIsReturnedOncePerTake) {
    Probe* a = Take();
    Probe* b = Take();
    a->Destroy(true);
    a->Destroy(false);  // the framework's own soft destroy of an already returned element
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->parameters.index, 0);
    EXPECT_EQ(pool->Element(), b);
    ExpectIndexesMatchPositions();
}

TEST_F(PoolFixture, PauseAndResumeReachLiveElementsOnly) {
    Probe* a = Take();
    Probe* b = Take();
    b->Destroy(true);
    pool->Pause();
    EXPECT_TRUE(a->pause.state);
    EXPECT_FALSE(b->pause.state);
    pool->Resume();
    EXPECT_FALSE(a->pause.state);
}

TEST(PoolWithoutReference, RefusesAndStaysEmpty) {
    Support::World w;
    auto& o = w.scene.CreateObject("pool");
    Pool& pool = o.AddComponent<Pool>();
    EXPECT_THROW(pool.Create(), std::logic_error);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.parameters.index, -1) << "a refused take leaves the live range as it was";
    EXPECT_EQ(pool.Element(), nullptr);
}
