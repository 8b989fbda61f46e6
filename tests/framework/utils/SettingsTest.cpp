#include "framework/utils/Settings.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayout.h"
#include "framework/utils/Storage.h"
#include "tests/support/World.h"

using Korvo::Settings;

namespace {

std::string ErrorOf(auto call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(Settings, OneInstanceFromItsAwakeHook) {
    Support::World services;
    EXPECT_EQ(ErrorOf([] { Settings::GetInstance(); }), "Error: Settings instance does not created");
    {
        Engine::Scene scene;
        auto& object = scene.CreateObject("settings", nullptr, false);
        auto& settings = object.AddComponent<Settings>();
        EXPECT_EQ(ErrorOf([] { Settings::GetInstance(); }), "Error: Settings instance does not created");
        object.SetActive(true);
        EXPECT_EQ(Settings::GetInstance(), &settings);
        EXPECT_EQ(settings.GetTargetFrameRate(), 60);
        EXPECT_TRUE(settings.IsMultitouchEnabled());
        EXPECT_EQ(settings.GetDesignResolutionWidth(), 1080.0f);
        EXPECT_EQ(settings.GetApplicationID(), "com.velmora.game");
        EXPECT_EQ(settings.GetStoreLink(), "https://play.google.com/store/apps/details?id=com.velmora.game");

        auto& second = scene.CreateObject("second", nullptr, false);
        second.AddComponent<Settings>();
        EXPECT_EQ(ErrorOf([&] { second.SetActive(true); }), "Error: Settings instance already created");
        EXPECT_EQ(Settings::GetInstance(), &settings);
    }
    EXPECT_EQ(ErrorOf([] { Settings::GetInstance(); }), "Error: Settings instance does not created");
}

TEST(Settings, DisableStorageWipesTheStoreAtAwake) {
    Support::World services;
    Korvo::Storage::SetInt("values.level", 9);
    Engine::Scene scene;
    auto& object = scene.CreateObject("settings", nullptr, false);
    auto& settings = object.AddComponent<Settings>();
    settings.disableStorage = true;
    settings.disableMultitouch = true;
    object.SetActive(true);
    EXPECT_EQ(Korvo::Storage::GetInt("values.level", -1), -1);
    EXPECT_FALSE(settings.IsMultitouchEnabled());
}

TEST(Settings, DisableMultitouchSwitchesTheInputOff) {
    Support::World world;
    ASSERT_TRUE(world.input.IsMultiTouchEnabled());
    auto& object = world.scene.CreateObject("settings", nullptr, false);
    object.AddComponent<Settings>().disableMultitouch = true;
    object.SetActive(true);
    EXPECT_FALSE(world.input.IsMultiTouchEnabled());
}

}  // namespace
