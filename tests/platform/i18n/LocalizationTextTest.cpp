#include "platform/i18n/LocalizationText.h"

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/UI.h"
#include "platform/i18n/I18NManager.h"

namespace {

using Korvo::Application::I18NManager;
using Korvo::Application::LocalizationText;

class LocalizationTextTest : public testing::Test {
protected:
    void SetUp() override {
        auto french = std::make_unique<I18NManager>(
            "French",
            [](const std::string&) -> std::optional<std::string> { return "NEXT=SUIVANT\n =\xC2\xA0\n"; });
        I18NManager::Install(std::move(french));
    }

    Engine::UIText& Label(const char* authored, const char* key) {
        auto& object = scene.CreateUIObject("label", nullptr, false);
        auto& text = object.AddComponent<Engine::UIText>();
        text.text = authored;
        auto& localization = object.AddComponent<LocalizationText>();
        if (key != nullptr) localization.key = key;
        object.SetActive(true);
        return text;
    }

    Engine::ServicesScope scope{Engine::Services{}};
    Engine::Scene scene;
    Engine::MessageQueue messages;
    Engine::Loop loop{scene, messages};
};

TEST_F(LocalizationTextTest, TranslatesItsKeyAtStart) {
    auto& next = Label("NEXT", "NEXT");
    auto& other = Label("HOME", "HOME");
    scene.CreateUIObject("no text").AddComponent<LocalizationText>().key = "NEXT";  // does nothing
    EXPECT_EQ(next.text, "NEXT") << "nothing changes before the start hook";
    loop.Step();
    EXPECT_EQ(next.text, "SUIVANT");
    EXPECT_EQ(other.text, "HOME");  // not in the file: the key shows
}

TEST_F(LocalizationTextTest, UnsetKeyShowsASpaceTranslated) {
    auto& text = Label("authored", nullptr);
    loop.Step();
    EXPECT_EQ(text.text, "\xC2\xA0");
}

}  // namespace
