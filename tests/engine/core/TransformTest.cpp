#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "tests/support/Expect.h"

#include "engine/core/Scene.h"

using namespace Engine;

TEST(Transform, WorldFollowsParent) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    Support::ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
    unsigned before = child.GetTransform().GetVersion();
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_NE(child.GetTransform().GetVersion(), before);
    Support::ExpectNear(child.GetTransform().GetPosition(), {2, 0, 0});
}

// The world rotation is kept between reads: every change above or at a transform must reach
// it. The world matrix, kept apart, says where the axes point.
TEST(Transform, WorldRotationFollowsEveryChangeAbove) {
    Scene scene;
    auto& top = scene.CreateObject("top");
    auto& middle = scene.CreateObject("middle", &top.GetTransform());
    auto& other = scene.CreateObject("other");
    auto& child = scene.CreateObject("child", &middle.GetTransform());
    Transform& t = child.GetTransform();
    t.SetLocalEulerAngles({0, 0, 30});
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top turns",
         [&] {
             top.GetTransform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"middle turns",
         [&] {
             middle.GetTransform().SetLocalEulerAngles({-90, 0, 0});
         }},
        {"child turns",
         [&] {
             t.SetLocalEulerAngles({10, 0, 0});
         }},
        {"moved under another, keeping local", [&] { t.SetParent(&other.GetTransform(), false); }},
        {"the new parent turns",
         [&] {
             other.GetTransform().SetLocalEulerAngles({0, 180, 45});
         }},
    };
    for (const auto& [what, change] : changes) {
        const Quaternion before = t.GetRotation();  // read before the change, as a frame would
        change();
        SCOPED_TRACE(what);
        float moved = 0;
        for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
            const Vector3 want = t.GetLocalToWorld().MultiplyVector(axis);
            Support::ExpectNear(t.GetRotation() * axis, want);
            const Vector3 d = before * axis - want;
            moved = std::max(moved, d.x * d.x + d.y * d.y + d.z * d.z);
        }
        EXPECT_GT(moved, 0.01f) << "each change turns the child in the world";
    }
}

TEST(Transform, ReparentKeepsWorldOrLocal) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    auto& c = scene.CreateObject("c", &a.GetTransform());
    a.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetLocalPosition({0, 5, 0});
    b.GetTransform().SetLocalEulerAngles({0, 0, 90});
    c.GetTransform().SetLocalPosition({1, 0, 0});

    c.GetTransform().SetParent(&b.GetTransform(), true);
    Support::ExpectNear(c.GetTransform().GetPosition(), {2, 0, 0});
    c.GetTransform().SetParent(&a.GetTransform(), false);
    Vector3 local = c.GetTransform().GetLocalPosition();
    c.GetTransform().SetParent(nullptr, false);
    Support::ExpectNear(c.GetTransform().GetLocalPosition(), local);
    EXPECT_EQ(scene.GetRoots().size(), 3u);
    // A parent cannot become its own descendant's child.
    a.GetTransform().SetParent(&b.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(b.GetTransform().GetParent(), nullptr);
}

TEST(RectTransform, AnchoredPositionAndStretch) {
    Scene scene;
    auto& root = scene.CreateUIObject("canvas");
    root.GetRectTransform()->SetRootSize({1080, 1920});
    auto& panel = scene.CreateUIObject("panel", &root.GetTransform());
    panel.GetRectTransform()->Stretch();
    EXPECT_EQ(panel.GetRectTransform()->GetSize(), (Vector2{1080, 1920}));
    auto& button = scene.CreateUIObject("button", &panel.GetTransform());
    RectTransform& rt = *button.GetRectTransform();
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition({30, -40});
    Support::ExpectNear(rt.GetLocalPosition(), {30, -40, 0});
    // Anchored to the top-right corner.
    rt.SetAnchors({1, 1}, {1, 1});
    Support::ExpectNear(rt.GetLocalPosition(), {540 + 30, 960 - 40, 0});
    // Resizing the canvas moves corner-anchored children with it.
    root.GetRectTransform()->SetRootSize({1080, 2400});
    Support::ExpectNear(rt.GetLocalPosition(), {570, 1200 - 40, 0});
    // Setting the local position solves the anchored one.
    rt.SetLocalPosition({0, 0, 5});
    EXPECT_NEAR(rt.GetAnchoredPosition().x, -540, 1e-3f);
    EXPECT_NEAR(rt.GetAnchoredPosition3D().z, 5, 1e-3f);
}

TEST(RectTransform, ReparentKeepingLocalKeepsAnchoredPlacement) {
    Scene scene;
    auto& canvas = scene.CreateUIObject("canvas");
    canvas.GetRectTransform()->SetRootSize({1080, 1920});
    // A top-pivoted list, as scrolled content is.
    auto& list = scene.CreateUIObject("list", &canvas.GetTransform());
    RectTransform& lr = *list.GetRectTransform();
    lr.SetPivot({0.5f, 1});
    lr.SetSizeDelta({600, 1000});
    lr.SetAnchoredPosition({0, 960});
    auto& item = scene.CreateUIObject("item", &list.GetTransform());
    RectTransform& ir = *item.GetRectTransform();
    EXPECT_EQ(ir.GetAnchoredPosition(), (Vector2{0, 0})) << "a new element sits on its anchors";
    ir.SetAnchors({0.5f, 1}, {0.5f, 1});
    ir.SetAnchoredPosition({10, -50});
    Support::ExpectNear(ir.GetLocalPosition(), {10, -50, 0});

    auto& other = scene.CreateUIObject("other", &canvas.GetTransform());
    other.GetRectTransform()->SetSizeDelta({200, 400});
    ir.SetParent(&other.GetTransform(), false);
    EXPECT_EQ(ir.GetAnchoredPosition(), (Vector2{10, -50}));
    Support::ExpectNear(ir.GetLocalPosition(), {10, 200 - 50, 0});

    // Keeping the world placement solves the anchored position instead.
    Vector3 world = ir.GetPosition();
    ir.SetParent(&list.GetTransform(), true);
    Support::ExpectNear(ir.GetPosition(), world);
    Support::ExpectNear(ir.GetLocalPosition(), {10, 150 - 960, 0});
    EXPECT_NEAR(ir.GetAnchoredPosition().y, 150 - 960, 1e-3f);
}

TEST(Transform, ReparentKeepingWorldKeepsRotationAndScale) {
    Scene scene;
    auto& from = scene.CreateObject("from");
    auto& to = scene.CreateObject("to");
    auto& c = scene.CreateObject("c", &from.GetTransform());
    from.GetTransform().SetLocalEulerAngles({0, 30, 0});
    from.GetTransform().SetLocalScale({2, 2, 2});
    to.GetTransform().SetLocalPosition({3, -1, 4});
    to.GetTransform().SetLocalEulerAngles({20, 0, 70});
    to.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    c.GetTransform().SetLocalPosition({1, 2, 3});
    c.GetTransform().SetLocalEulerAngles({10, 20, 30});
    Matrix4x4 before = c.GetTransform().GetLocalToWorld();
    c.GetTransform().SetParent(&to.GetTransform(), true);
    Matrix4x4 after = c.GetTransform().GetLocalToWorld();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(after.m[col][row], before.m[col][row], 1e-4f);
    Support::ExpectNear(c.GetTransform().GetLossyScale(), {2, 2, 2});
}
