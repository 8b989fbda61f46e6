#include "framework/utils/Settings.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/utils/Storage.h"
#include "tests/framework/utils/Services.h"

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
    TestServices services;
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
    TestServices services;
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

}  // namespace
