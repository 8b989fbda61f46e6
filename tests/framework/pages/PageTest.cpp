#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/pages/Page.h"
#include "tests/support/World.h"

using namespace Korvo;

namespace {
// A page that animates itself: it is shown or hidden after `time` seconds.
template <class Base>
struct Animated : Base {
    double time = 0.5;
    bool CustomShow() override {
        this->Create(true);
        Tweener_Delay::Delay(this, time);
        Tweener_Misc::Finish(this, [this] { this->OnShow(); });
        this->Sequence();
        return true;
    }
    bool CustomHide() override {
        Tweener_Delay::Delay(this, time);
        Tweener_Misc::Finish(this, [this] {
            this->OnHide();
            this->Destroy(true);
        });
        this->Sequence();
        return true;
    }
};

template <class T>
T& MakePage(Engine::Scene& scene) {
    auto& o = scene.CreateUIObject("page", nullptr, false);
    auto& p = o.AddComponent<T>();
    o.SetActive(true);
    return p;
}

template <class T>
struct Pages : ::testing::Test {
    Support::World w;
};
using PageTypes = ::testing::Types<Screens::Screen, Popups::Popup>;
TYPED_TEST_SUITE(Pages, PageTypes);
}  // namespace

TYPED_TEST(Pages, PlainShowAndHideFinishBeforeReturning) {
    auto& page = MakePage<TypeParam>(this->w.scene);
    this->w.Step();
    EXPECT_FALSE(page.states.create) << "pages start hidden";
    int shown = 0, hidden = 0;
    page.Show([&] { ++shown; });
    EXPECT_TRUE(page.states.create);
    EXPECT_EQ(shown, 1);
    page.Hide([&] { ++hidden; });
    EXPECT_FALSE(page.GetGameObject().ActiveSelf());
    EXPECT_EQ(hidden, 1);
    page.Toggle();
    EXPECT_TRUE(page.states.create);
}

TEST(PageProtocol, RedundantRequestsScreensAnswerPopupsDrop) {
    Support::World w;
    auto& screen = MakePage<Screens::Screen>(w.scene);
    auto& popup = MakePage<Popups::Popup>(w.scene);
    w.Step();
    int s = 0, p = 0;
    screen.Hide([&] { ++s; });
    popup.Hide([&] { ++p; });
    EXPECT_EQ(s, 1);
    EXPECT_EQ(p, 0);
    screen.Show();
    popup.Show();
    screen.Show([&] { ++s; });
    popup.Show([&] { ++p; });
    EXPECT_EQ(s, 2);
    EXPECT_EQ(p, 0);
}

TEST(PageProtocol, AnimatedShowReportsAtTheEnd) {
    Support::World w;
    auto& screen = MakePage<Animated<Screens::Screen>>(w.scene);
    auto& popup = MakePage<Animated<Popups::Popup>>(w.scene);
    w.Step();
    int first = 0, second = 0, popupFirst = 0, popupSecond = 0;
    screen.Show([&] { ++first; });
    popup.Show([&] { ++popupFirst; });
    EXPECT_TRUE(screen.states.create) << "live during its entry animation";
    EXPECT_EQ(first, 0);
    screen.Show([&] { ++second; });
    popup.Show([&] { ++popupSecond; });
    EXPECT_EQ(second, 1) << "a screen answers a second show at once";
    w.Run(0.6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(popupFirst, 1);
    EXPECT_EQ(popupSecond, 0);

    int hidden = 0;
    screen.Hide([&] { ++hidden; });
    EXPECT_TRUE(screen.states.create) << "still live while it animates out";
    w.Run(0.6);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen.states.create);
}

TEST(PageProtocol, HidingKillsTheChildrensAnimations) {
    Support::World w;
    auto& screen = MakePage<Screens::Screen>(w.scene);
    auto& child = w.scene.CreateUIObject("child", &screen.GetTransform(), false);
    auto& node = child.AddComponent<Node>();
    node.autocreate = true;
    child.SetActive(true);
    screen.Show();
    w.Step();
    auto s = node.GetSequence();
    s.AppendInterval(10);
    node.Sequence();
    screen.Hide();
    EXPECT_FALSE(s.IsValid());
}

// Animates in only; hides at once.
struct EntryOnly : Animated<Popups::Popup> {
    bool CustomHide() override { return false; }
};

TEST(PageProtocol, HideDuringTheEntryAnimationStartsAtOnce) {
    Support::World w;
    auto& popup = MakePage<EntryOnly>(w.scene);
    w.Step();
    int shown = 0, hidden = 0;
    popup.Show([&] { ++shown; });
    w.Run(0.2);
    popup.Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    w.Run(0.5);
    EXPECT_EQ(shown, 0) << "the cut entry never reports";
    popup.Show([&] { ++shown; });
    w.Run(0.6);
    EXPECT_EQ(shown, 1) << "only the new request reports";
}
