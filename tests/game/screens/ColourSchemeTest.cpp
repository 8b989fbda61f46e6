#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UI.h"
#include "game/core/Environment.h"
#include "game/core/UICorlorController.h"
#include "game/rewards/Wheel.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Ready.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Engine::Color;
using Engine::GameObject;

// The object at a path of names below `root` ("A/B/C"), or null.
GameObject* At(GameObject& root, std::string_view path) {
    GameObject* o = &root;
    while (!path.empty() && o) {
        const size_t cut = path.find('/');
        const std::string_view name = path.substr(0, cut);
        GameObject* next = nullptr;
        for (Engine::Transform* child : o->GetTransform().GetChildren())
            if (child->GetGameObject().GetName() == name) next = &child->GetGameObject();
        o = next;
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    }
    return o;
}

void ExpectNear(Color a, Color b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-5) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5) << what;
}

TEST(ColourScheme, TheInterfaceTakesEachSchemeAndKeepsItsLayout) {
    PlayWorld w;
    UICorlorController* colours = UICorlorController::Of(w.c);
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(colours->colors.size(), 5u);
    struct Taker {
        GameObject* page;
        const char* path;
        bool text;  // else an image
    } takers[] = {
        {&w.c->screens.menu->GetGameObject(), "Tutorial/Tap/Text", true},
        {&w.c->screens.menu->GetGameObject(), "Underline", false},
        {&w.c->screens.game->GetGameObject(), "Score/Value", true},
        {&w.c->screens.game->GetGameObject(), "Level/Value", true},
        {&w.c->screens.ready->GetGameObject(), "Tutorial/Tap/Text", true},
        {&w.c->screens.finish->GetGameObject(), "Score", true},
        {&w.c->screens.wheel->GetGameObject(), "Top/Title", true},
    };
    struct Picture {
        Korvo::Node* node;
        const std::vector<UICorlorController::SpriteRef>* sprites;
    } pictures[] = {{colours->imgTitle, &colours->spTitles},
                    {colours->imgWheelBg, &colours->spWheelBg},
                    {colours->imgWheel, &colours->spWheel}};
    std::vector<Engine::Vector2> sizes;
    for (const Picture& p : pictures) {
        ASSERT_NE(p.node, nullptr);
        ASSERT_EQ(p.sprites->size(), 5u);
        sizes.push_back(p.node->GetGameObject().GetRectTransform()->GetSizeDelta());
    }

    // The scheme advances on every won level; the environment's reset applies it.
    for (int scheme : {1, 2, 3, 4, 0}) {
        w.c->counter->values.colorIndex = scheme;
        w.c->environment->Reset();
        const Color tint = colours->colors[size_t(scheme)];
        for (const Taker& t : takers) {
            const std::string what =
                t.page->GetName() + "/" + t.path + " in scheme " + std::to_string(scheme);
            GameObject* o = At(*t.page, t.path);
            ASSERT_NE(o, nullptr) << what;
            Engine::Graphic* g = t.text ? static_cast<Engine::Graphic*>(o->GetComponent<Engine::UIText>())
                                        : static_cast<Engine::Graphic*>(o->GetComponent<Engine::Image>());
            ASSERT_NE(g, nullptr) << what;
            ExpectNear(g->DrawnColor(), g->color * tint, what);
        }
        for (size_t i = 0; i < std::size(pictures); ++i) {
            GameObject& o = pictures[i].node->GetGameObject();
            EXPECT_EQ(o.GetComponent<Engine::Image>()->sprite, (*pictures[i].sprites)[size_t(scheme)])
                << o.GetName() << " in scheme " << scheme;
            EXPECT_EQ(o.GetRectTransform()->GetSizeDelta(), sizes[i]) << o.GetName() << " keeps its size";
        }
    }
    // The schemes' colours differ, so a graphic that missed its material would show here.
    EXPECT_NE(colours->colors[0], colours->colors[1]);
}

}  // namespace
