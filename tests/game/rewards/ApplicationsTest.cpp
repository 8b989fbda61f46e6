#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/helpers/NodeColor.h"
#include "framework/pages/Text.h"
#include "game/rewards/ConApplications.h"
#include "game/rewards/DisplayApplication.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/RewardPages.h"
#include "game/screens/Menu.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using App = ConApplications::Structure::Application;

App Entry(std::string id, std::string bundle = "Applications/neverball",
          std::string page = "https://neverball.org/") {
    return {id, "Name " + id, std::move(bundle), std::move(page)};
}

// A tile on the menu, shown again `times` times; the names it showed.
std::set<std::string> Shown(PlayWorld& w, DisplayApplication& tile, int times) {
    std::set<std::string> names;
    for (int i = 0; i < times; ++i) {
        tile.Destroy(true);
        tile.Create(true);
        w.Run(0.02);
        names.insert(tile.name);
    }
    return names;
}

TEST(Applications, TheShippedListIsReadWhole) {
    PlayWorld w;
    const ConApplications& list = *w.c->controllers.applications;
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    ASSERT_GE(list.structure.applications.size(), 3u);
    for (const App& a : list.structure.applications) EXPECT_EQ(a.page.rfind("https://", 0), 0u) << a.id;
}

TEST(Applications, EntriesBreakingARuleAreLeftOutWithAReason) {
    struct Case {
        App entry;
        const char* reason;  // empty: kept
    } cases[] = {
        {Entry("neverball"), ""},
        {Entry(""), "has no id"},
        {Entry("a", "../../etc/passwd"), "not a clean resource stem"},
        {Entry("a", "/Applications/x"), "not a clean resource stem"},
        {Entry("a", "Applications/x y"), "not a clean resource stem"},
        {Entry("a", ""), "not a clean resource stem"},
        {Entry("a", "Applications/x", "http://example.org/"), "not a plain https address"},
        {Entry("a", "Applications/x", "https://a.org/\"onclick"), "not a plain https address"},
    };
    for (const Case& k : cases) {
        ConApplications::Structure s;
        s.applications.push_back(k.entry);
        std::vector<std::string> why = ConApplications::Check(s);
        if (std::string(k.reason).empty()) {
            EXPECT_TRUE(why.empty());
            EXPECT_EQ(s.applications.size(), 1u);
        } else {
            ASSERT_EQ(why.size(), 1u) << k.reason;
            EXPECT_NE(why[0].find(k.reason), std::string::npos) << why[0];
            EXPECT_NE(why[0].find("structure.applications"), std::string::npos) << "names the file";
            EXPECT_TRUE(s.applications.empty());
        }
    }
}

TEST(Applications, ATileShowsOneOfTheListEachTimeAndNothingWithAnEmptyList) {
    PlayWorld w;
    ConApplications& list = *w.c->controllers.applications;
    DisplayApplication& tile =
        Scene::BuildApplicationTile(w.c->screens.menu->GetGameObject(), w.c, Scene::ScreenKit{});
    w.Run(0.1);

    list.structure.applications = {Entry("one")};
    EXPECT_EQ(Shown(w, tile, 5), std::set<std::string>{"Name one"}) << "a list of one always shows that one";
    EXPECT_EQ(tile.text->parameter, "^1");
    std::vector<Engine::UIText*> texts;
    tile.GetGameObject().GetComponentsInChildren(texts, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->text, "Name one");

    list.structure.applications = {Entry("a"), Entry("b"), Entry("c")};
    EXPECT_GE(Shown(w, tile, 30).size(), 2u) << "shown again, it may pick another";

    tile.Click();
    EXPECT_NE(w.Events().find("OpenApplication"), std::string::npos);
    ASSERT_EQ(w.opened.size(), 1u) << "the tap reaches the link opener";
    EXPECT_EQ(w.opened[0].front(), "xdg-open");

    list.structure.applications.clear();
    Shown(w, tile, 1);
    EXPECT_TRUE(tile.name.empty());
    ASSERT_NE(tile.components.canvasRenderer, nullptr);
    EXPECT_FLOAT_EQ(tile.components.canvasRenderer->alpha, 0) << "no tile";
    EXPECT_FALSE(tile.IsInteractable());
    const size_t calls = w.Events().size();
    tile.OnPointerClick();
    EXPECT_EQ(w.Events().size(), calls) << "tapping the hidden tile opens nothing";
    EXPECT_EQ(w.opened.size(), 1u);
}

TEST(Applications, AMissingIconLeavesTheNameShowing) {
    PlayWorld w;
    ConApplications& list = *w.c->controllers.applications;
    list.structure.applications = {Entry("gone", "Applications/not-drawn")};
    DisplayApplication& tile =
        Scene::BuildApplicationTile(w.c->screens.menu->GetGameObject(), w.c, Scene::ScreenKit{});
    w.Run(0.1);
    Shown(w, tile, 1);
    EXPECT_EQ(tile.name, "Name gone");
    EXPECT_EQ(tile.icon->GetGameObject().GetComponent<Engine::Image>()->sprite, nullptr);
}

}  // namespace
