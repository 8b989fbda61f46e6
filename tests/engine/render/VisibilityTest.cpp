#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"

using namespace Engine;

namespace {

struct Watcher : Behaviour {
    int seen = 0, lost = 0;
    GameObject* switchOff = nullptr;  // deactivated from inside the hook
    void OnBecameVisible() override {
        ++seen;
        if (switchOff) switchOff->SetActive(false);
    }
    void OnBecameInvisible() override { ++lost; }
};

MeshRenderer& RendererOf(GameObject& o) {
    auto* r = o.GetComponent<MeshRenderer>();
    if (!r) throw std::logic_error("no renderer on " + o.GetName());
    return *r;
}

struct VisibilityTest : ::testing::Test {
    Scene scene;
    GameObject& cameraObject = scene.CreateObject("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    RenderScene render{scene};
    NullRenderer backend;

    GameObject& Piece(const char* name, Vector3 at) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<MeshRenderer>().mesh = Meshes::Box();
        return o;
    }
    void Frame() {
        render.Run(1.0f / 60);
        backend.BeginFrame(540, 960);
        backend.DrawScene(render);
        backend.EndFrame();
    }
};

}  // namespace

TEST_F(VisibilityTest, HooksFireWhenAnObjectEntersAndLeavesTheFrustum) {
    GameObject& piece = Piece("plate", {0, 0, 20});
    auto& w = piece.AddComponent<Watcher>();
    Frame();
    EXPECT_EQ(w.seen, 1);
    EXPECT_TRUE(RendererOf(piece).IsVisible());
    Frame();
    EXPECT_EQ(w.seen, 1);  // once per change, not per frame

    piece.GetTransform().SetPosition({0, 0, -20});  // behind the camera
    Frame();
    EXPECT_EQ(w.lost, 1);
    piece.GetTransform().SetPosition({30, 0, 20});  // off to the side of a portrait view
    Frame();
    EXPECT_EQ(w.seen, 1);
    piece.GetTransform().SetPosition({0, 0, 2000});  // past the far plane
    Frame();
    EXPECT_EQ(w.seen, 1);
    piece.GetTransform().SetPosition({0, 0, 20});
    Frame();
    EXPECT_EQ(w.seen, 2);
    EXPECT_EQ(w.lost, 1);
}

TEST_F(VisibilityTest, TheSameAspectAsDrawingDecidesTheEdge) {
    // 12 units to the side at 20 ahead is outside a 9:16 view with a 60 degree vertical field
    // of view (half width 6.5) but inside a landscape one, which the pillarbox keeps at 9:16.
    GameObject& piece = Piece("edge", {8, 0, 20});
    auto& w = piece.AddComponent<Watcher>();
    render.SetScreenSize(1920, 1080);
    Frame();
    EXPECT_EQ(w.seen, 0);
    render.SetScreenSize(540, 1400);  // taller: same width of view
    Frame();
    EXPECT_EQ(w.seen, 0);
    piece.GetTransform().SetPosition({0, 15, 20});  // taller windows see more above
    Frame();
    EXPECT_EQ(w.seen, 1);
    render.SetScreenSize(540, 960);
    Frame();
    EXPECT_EQ(w.lost, 1);
}

TEST_F(VisibilityTest, InactiveObjectsLeaveQuietlyAndHooksMaySwitchOthersOff) {
    GameObject& a = Piece("a", {0, 0, 20});
    GameObject& b = Piece("b", {1, 0, 20});
    auto& wa = a.AddComponent<Watcher>();
    auto& wb = b.AddComponent<Watcher>();
    wa.switchOff = &b;  // a's hook hides b before b's own hook would run
    Frame();
    EXPECT_EQ(wa.seen, 1);
    EXPECT_EQ(wb.seen, 0);
    EXPECT_FALSE(RendererOf(b).IsVisible());

    a.SetActive(false);
    Frame();
    EXPECT_EQ(wa.lost, 0);
    EXPECT_FALSE(RendererOf(a).IsVisible());
    wa.switchOff = nullptr;
    a.SetActive(true);
    b.SetActive(true);
    Frame();
    EXPECT_EQ(wa.seen, 2);
    EXPECT_EQ(wb.seen, 1);
}

TEST_F(VisibilityTest, HeadlessFramesStillRecordTrailsAndRunParticles) {
    GameObject& ball = scene.CreateObject("ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    GameObject& fx = scene.CreateObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.rateOverTime = 60;
    for (int i = 0; i < 30; ++i) {
        ball.GetTransform().SetPosition({0, 0, float(i)});
        Frame();
    }
    EXPECT_GT(trail.points.size(), 10u);
    EXPECT_NEAR(int(ps.particles.size()), 30, 1);  // played on activation
    EXPECT_TRUE(ps.IsVisible());
}

TEST_F(VisibilityTest, ObjectsCreatedBeforeTheRenderSceneAreFound) {
    Scene other;
    other.CreateObject("camera").AddComponent<Camera>();
    GameObject& p = other.CreateObject("p");
    p.GetTransform().SetPosition({0, 0, 10});
    p.AddComponent<MeshRenderer>().mesh = Meshes::Box();
    GameObject& hidden = other.CreateObject("hidden");
    hidden.AddComponent<MeshRenderer>().mesh = Meshes::Box();
    hidden.SetActive(false);
    RenderScene late(other);
    EXPECT_EQ(late.Cameras().size(), 1u);
    EXPECT_EQ(late.Items().size(), 1u);
    late.Run(1.0f / 60);
    EXPECT_TRUE(RendererOf(p).IsVisible());
}

// The list keeps one entry per live drawing component through every way of coming and going,
// including a destroy from inside a hook while the walk's changes are pending.
TEST_F(VisibilityTest, TheListFollowsPiecesThatComeGoAndAreDestroyed) {
    GameObject& a = Piece("a", {0, 0, 20});
    GameObject& b = Piece("b", {1, 0, 20});
    GameObject& c = Piece("c", {-1, 0, 20});
    struct Destroyer : Behaviour {
        GameObject* victim = nullptr;
        void OnBecameVisible() override {
            if (victim) GetScene().Destroy(*victim);
            victim = nullptr;
        }
    };
    auto listed = [&] {
        std::vector<std::string> names;
        for (const RenderScene::Item& i : render.Items())
            names.push_back(i.renderer->GetGameObject().GetName());
        return names;
    };
    using Names = std::vector<std::string>;
    const std::tuple<const char*, std::function<void()>, Names> steps[] = {
        {"made", [] {}, {"a", "b", "c"}},
        {"switched off", [&] { a.SetActive(false); }, {"b", "c"}},
        {"back on, at the end", [&] { a.SetActive(true); }, {"b", "c", "a"}},
        {"renderer disabled and enabled",
         [&] {
             RendererOf(b).SetEnabled(false);
             RendererOf(b).SetEnabled(true);
         },
         {"c", "a", "b"}},
        {"destroyed",
         [&] {
             scene.Destroy(c);
             scene.FlushDestroyed();
         },
         {"a", "b"}},
        {"destroyed by a hook",
         [&] {
             a.SetActive(false);
             a.AddComponent<Destroyer>().victim = &b;
             a.SetActive(true);
             Frame();
             scene.FlushDestroyed();
         },
         {"a"}},
    };
    for (const auto& [what, change, want] : steps) {
        change();
        Frame();
        EXPECT_EQ(listed(), want) << what;
    }
}
