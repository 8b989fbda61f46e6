#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/node/Node.h"
#include "tests/support/Expect.h"
#include "tests/support/NodeWorld.h"

using namespace Korvo;
using Engine::Color;
using Engine::Vector3;

namespace {
struct Helpers : Support::NodeWorld {};

}  // namespace

TEST_F(Helpers, FadeAndColourPickTheirComponentsInOrder) {
    Node& n = Make(
        [](Engine::GameObject& o) {
            o.AddComponent<Engine::Image>().color = {1, 0, 0, 0.8f};
            o.AddComponent<Engine::CanvasGroup>();
            o.AddComponent<Engine::UIText>();
        },
        true);
    Node_Color::SetFade(&n, 0);
    EXPECT_EQ(n.components.canvasRenderer->alpha, 0.0f);
    EXPECT_FLOAT_EQ(n.components.imageRenderer->color.a, 0.8f)
        << "the group fades, the image keeps its alpha";
    EXPECT_FLOAT_EQ(float(Node_Color::GetFade(&n)), 0.8f) << "reading looks at the image before the group";

    Node_Color::SetColor(&n, Color{0, 1, 0, 1});
    EXPECT_EQ(n.components.imageRenderer->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(n.components.text->color, (Color{0, 1, 0, 1})) << "SetColor reaches every component";
    EXPECT_EQ(Node_Color::GetColor(&n), (Color{0, 1, 0, 1}));
}

TEST_F(Helpers, GettersWithoutComponentsGiveZero) {
    Node& n = Make([](Engine::GameObject&) {});
    EXPECT_EQ(Node_Color::GetColor(&n), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Node_Color::GetFade(&n), 0.0);
    EXPECT_EQ(Node_Physics::GetVelocity(&n), (Vector3{}));
    EXPECT_FALSE(Node_Physics::GetSimulate(&n));
    EXPECT_EQ(Node_Progress::GetProgress(&n), 0.0);
    EXPECT_EQ(Node_Size::GetWidth(&n), 0.0);
    Node_Physics::SetVelocity(&n, 1, 2, 3);  // nothing to act on: must not crash
    Node_Color::SetFade(&n, 0.5);
}

TEST_F(Helpers, MaterialColourAlphaIsAlwaysOne) {
    Engine::Material m;
    Material_Color::SetColor(&m, Color{0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(m.color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(Helpers, PositionsOfWorldAndInterfaceNodes) {
    Node& world = Make([](Engine::GameObject& o) { o.GetTransform().SetLocalPosition({1, 2, 5}); });
    Node_Position::SetPosition(&world, 3, 4);
    EXPECT_EQ(world.GetTransform().GetLocalPosition(), (Vector3{3, 4, 5}));
    Node_Position::SetPositionX(&world, 7);
    Node_Position::SetPositionZ(&world, 9);
    EXPECT_EQ(Node_Position::GetPosition(&world), (Vector3{7, 4, 9}));

    Node& ui = Make([](Engine::GameObject&) {}, true);
    Node_Position::SetPosition(&ui, 3, 4);
    EXPECT_EQ(ui.components.rectTransform->GetAnchoredPosition(), (Engine::Vector2{3, 4}));
    EXPECT_EQ(Node_Position::GetPosition(&ui), (Vector3{3, 4, 0}));
}

TEST_F(Helpers, RotationFromOneNumberResetsXAndY) {
    Node& n = Make([](Engine::GameObject& o) { o.GetTransform().SetLocalEulerAngles({10, 20, 30}); });
    Support::ExpectNear(Node_Rotation::GetRotation(&n), {10, 20, 30});
    Node_Rotation::SetRotation(&n, 90);
    Support::ExpectNear(Node_Rotation::GetRotation(&n), {0, 0, 90});
    Node_Rotation::SetRotationX(&n, 45);
    Support::ExpectNear(Node_Rotation::GetRotation(&n), {45, 0, 90});
}

TEST_F(Helpers, SizeReachesSpriteAndRectangle) {
    Node& n = Make([](Engine::GameObject& o) { o.AddComponent<Engine::Image>(); }, true);
    Node_Size::SetSize(&n, 300, 120);
    EXPECT_EQ(Node_Size::GetWidth(&n), 300);
    Node_Size::SetHeight(&n, 50);
    EXPECT_EQ(Node_Size::GetWidth(&n), 300);
    EXPECT_EQ(Node_Size::GetHeight(&n), 50);
    Node_Scale::SetScale(&n, 2);
    EXPECT_EQ(Node_Size::GetWidthScaled(&n), 600);
}

TEST_F(Helpers, PhysicsActsOnTheBody) {
    Node& n = Make([](Engine::GameObject& o) { o.AddComponent<Engine::Rigidbody>(); });
    Node_Physics::SetVelocity(&n, 1, 2);
    Node_Physics::SetVelocityZ(&n, 3);
    EXPECT_EQ(Node_Physics::GetVelocity(&n), (Vector3{1, 2, 3}));
    Node_Physics::SetAngularVelocityY(&n, 4);
    EXPECT_EQ(Node_Physics::GetAngularVelocityY(&n), 4);
    Node_Physics::DisableSimulations(&n);
    EXPECT_FALSE(Node_Physics::GetSimulate(&n));
    Node_Physics::ResetVelocity(&n);
    EXPECT_EQ(Node_Physics::GetVelocity(&n), (Vector3{}));
    Node_Physics::SetForce(&n, 0, 10, 0);
    EXPECT_EQ(n.components.rigidBody->pending.size(), 1u);
}

TEST_F(Helpers, ParentingKeepsWorldOrLocal) {
    Node& parent = Make([](Engine::GameObject& o) { o.GetTransform().SetLocalPosition({10, 0, 0}); });
    Node& child = Make([](Engine::GameObject& o) { o.GetTransform().SetLocalPosition({1, 0, 0}); });
    Node_Misc::SetParent(&child, &parent, true);
    Support::ExpectNear(child.GetTransform().GetLocalPosition(), {-9, 0, 0});
    EXPECT_EQ(Node_Misc::GetParent(&child), &parent);
    Node_Misc::SetParent(&child, nullptr, false);
    Support::ExpectNear(child.GetTransform().GetPosition(), {-9, 0, 0});
    EXPECT_EQ(Node_Misc::GetParent(&child), nullptr);
}

TEST_F(Helpers, TexturesComeFromResourcesAndMissingOnesClearTheSlot) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velmora-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Plates");
    Engine::SavePng(dir / "Plates" / "2002.png", Engine::Bitmap{2, 2, std::vector<uint8_t>(16, 200)});
    std::ofstream(dir / "Plates" / "broken.png") << "not a png";
    Engine::Resources resources(dir);
    Engine::AssetCache cache(resources);
    Engine::Services services = Engine::Services::Current();
    services.assets = &cache;
    Engine::ServicesScope scope(services);

    Node& n = Make([](Engine::GameObject& o) { o.AddComponent<Engine::MeshRenderer>(); });
    Node_Misc::SetTexture(&n, "Plates/2002");
    auto texture = n.components.meshRenderer->GetMaterial().mainTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(Engine::AssetCache::Texture("Plates/2002"), texture) << "loaded once and shared";
    Node_Misc::SetTexture(&n, "Plates/none");
    EXPECT_EQ(n.components.meshRenderer->GetMaterial().mainTexture, nullptr);
    Node_Misc::SetTexture(&n, "Plates/broken");
    EXPECT_EQ(n.components.meshRenderer->GetMaterial().mainTexture, nullptr);
    Node_Misc::SetTexture(&n, "../escape");
    EXPECT_EQ(n.components.meshRenderer->GetMaterial().mainTexture, nullptr);
    fs::remove_all(dir);
}

TEST_F(Helpers, SettingOneDimensionKeepsTheOtherOfEachComponent) {
    Node& n = Make(
        [](Engine::GameObject& o) {
            o.AddComponent<Engine::SpriteRenderer>().size = {2, 3};
        },
        true);
    n.components.rectTransform->SetSize({200, 300});
    Node_Size::SetWidth(&n, 4);
    EXPECT_EQ(n.components.spriteRenderer->size, (Engine::Vector2{4, 3}));
    EXPECT_EQ(n.components.rectTransform->GetSize(), (Engine::Vector2{4, 300}))
        << "the rectangle keeps its height";
    Node_Size::SetHeight(&n, 5);
    EXPECT_EQ(n.components.spriteRenderer->size, (Engine::Vector2{4, 5}));
    EXPECT_EQ(n.components.rectTransform->GetSize(), (Engine::Vector2{4, 5}));
    n.components.rectTransform->SetSize({100, 300});
    Node_Size::SetHeight(&n, 6);
    EXPECT_EQ(n.components.rectTransform->GetSize(), (Engine::Vector2{100, 6}))
        << "the rectangle keeps its width";
}
