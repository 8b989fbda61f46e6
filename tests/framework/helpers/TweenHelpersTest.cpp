#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "tests/support/Expect.h"
#include "tests/support/NodeWorld.h"

using namespace Korvo;
using Engine::Color;
using Engine::Vector3;
using Engine::Tween::Ease;

namespace {
struct Tweens : Support::NodeWorld {};

}  // namespace

TEST_F(Tweens, ParallelRelativeMovesAddUp) {
    Node& n = Plain();
    Tweener_Move::MoveBy(&n, 1, 0, 10);
    n.Sequence();
    Tweener_Move::MoveBy(&n, 1, 0, 10);
    n.Sequence();
    w.Run(1.1);
    Support::ExpectNear(n.GetTransform().GetLocalPosition(), {0, 20, 0});
}

TEST_F(Tweens, StepsOfOneSequenceRunInOrder) {
    Node& n = Plain();
    std::vector<int> order;
    Tweener_Move::Move(&n, 0.5, 10, 0, 0);
    Tweener_Misc::Finish(&n, [&] { order.push_back(1); });
    Tweener_Move::Move(&n, 0.5, 10, 10, 0);  // starts where the first move ended
    Tweener_Misc::Finish(&n, [&] { order.push_back(2); });
    n.Sequence();
    w.Run(0.55);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Support::ExpectNear(n.GetTransform().GetLocalPosition(), {10, 1, 0}, 1.5f);
    w.Run(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Support::ExpectNear(n.GetTransform().GetLocalPosition(), {10, 10, 0});
}

TEST_F(Tweens, FadeWithoutColourAppendsNothing) {
    Node& n = Plain();
    EXPECT_FALSE(Tweener_Color::Fade(&n, 5, 0).IsValid());
    bool done = false;
    Tweener_Misc::Finish(&n, [&] { done = true; });
    n.Sequence();
    w.Step();
    EXPECT_TRUE(done) << "nothing was appended before the callback, so it does not wait";
}

TEST_F(Tweens, ColourTweenAnimatesOnlyTheFirstComponent) {
    Node& n = Make([](Engine::GameObject& o) {
        o.AddComponent<Engine::SpriteRenderer>();
        o.AddComponent<Engine::UIText>();
    });
    Tweener_Color::Color(&n, 0.2, Color{1, 0, 0, 1}).SetEase(Ease::Linear);
    n.Sequence();
    w.Run(0.3);
    EXPECT_EQ(n.components.spriteRenderer->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(n.components.text->color, Color::White());
}

TEST_F(Tweens, EaseSetAfterTheCallTakesEffect) {
    Node& linear = Plain();
    Node& eased = Plain();
    Tweener_Move::Move(&linear, 1, 10, 0, 0).SetEase(Ease::Linear);
    linear.Sequence();
    auto t = Tweener_Move::Move(&eased, 1, 10, 0, 0);
    eased.Sequence();
    EXPECT_EQ(eased.GetTween(), t);
    t.SetEase(Ease::InSine);
    w.Run(0.5);
    EXPECT_NEAR(linear.GetTransform().GetLocalPosition().x, 5, 0.2f);
    EXPECT_NEAR(eased.GetTransform().GetLocalPosition().x, 10 * (1 - std::cos(0.5 * M_PI / 2)), 0.2f);
}

TEST_F(Tweens, LoopsRepeatTheOpenSequence) {
    Node& n = Plain();
    int cycles = 0;
    Tweener_Move::MoveBy(&n, 0.5, 0, 1).SetEase(Ease::Linear);
    Tweener_Misc::Complete(&n, [&] { ++cycles; });
    Tweener_Misc::Loops(&n, 3, Engine::Tween::LoopType::Incremental);
    Tweener_Misc::Name(&n, "bob");
    n.Sequence();
    EXPECT_TRUE(n.GetTween("bob").IsValid());
    w.Run(2);
    EXPECT_EQ(cycles, 3);
    Support::ExpectNear(n.GetTransform().GetLocalPosition(), {0, 3, 0});
    EXPECT_FALSE(n.GetTween("bob").IsValid());
}

TEST_F(Tweens, DelayOnAKilledSequenceAppendsNothing) {
    Node& n = Plain();
    auto s = n.GetSequence();
    n.StopTweens(true);  // kills it but leaves it open
    Tweener_Delay::Delay(&n, 1);
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(s.Duration(), 0.0f);
}

TEST_F(Tweens, RotateScaleSizeAndShake) {
    Node& n = Make([](Engine::GameObject& o) { o.AddComponent<Engine::Image>(); }, true);
    Tweener_Rotate::RotateBy(&n, 0.2, 450);
    n.Sequence();
    Tweener_Scale::Scale(&n, 0.2, 2);
    n.Sequence();
    Tweener_Size::Size(&n, 0.2, 40, 30);
    n.Sequence();
    w.Run(0.3);
    Support::ExpectNear(n.GetTransform().GetLocalEulerAngles(), {0, 0, 90});
    Support::ExpectNear(n.GetTransform().GetLocalScale(), {2, 2, 2});
    EXPECT_EQ(n.components.rectTransform->GetSize(), (Engine::Vector2{40, 30}));

    Node_Position::SetPosition(&n, 5, 5);
    Tweener_Shake::Shake(&n, 0.3, 20, 10, 90, true);
    n.Sequence();
    w.Run(0.15);
    EXPECT_NE(Node_Position::GetPosition(&n), (Vector3{5, 5, 0}));
    w.Run(0.3);
    Support::ExpectNear(Node_Position::GetPosition(&n), {5, 5, 0});
}

// A node with the components of `kinds`; each fade or colour helper must pick the first of its own order.
TEST_F(Tweens, FadeAndColourTweensFollowTheirSearchOrder) {
    enum Kind { GROUP, SPRITE, MESH, IMAGE, TEXT };
    struct Case {
        std::vector<Kind> kinds;
        Kind fades, colours;
    };
    const Case cases[] = {
        {{IMAGE, GROUP}, GROUP, IMAGE},    {{TEXT, SPRITE, GROUP}, GROUP, SPRITE},
        {{IMAGE, SPRITE}, SPRITE, SPRITE}, {{TEXT, IMAGE}, IMAGE, IMAGE},
        {{IMAGE, MESH}, IMAGE, MESH},      {{TEXT, MESH}, TEXT, MESH},
    };
    for (const Case& c : cases) {
        Node& n = Make([&](Engine::GameObject& o) {
            for (Kind k : c.kinds) {
                if (k == GROUP) o.AddComponent<Engine::CanvasGroup>();
                if (k == SPRITE) o.AddComponent<Engine::SpriteRenderer>();
                if (k == MESH) o.AddComponent<Engine::MeshRenderer>();
                if (k == IMAGE) o.AddComponent<Engine::Image>();
                if (k == TEXT) o.AddComponent<Engine::UIText>();
            }
        });
        const auto& cs = n.components;
        auto alpha = [&](Kind k) {
            switch (k) {
                case GROUP:
                    return cs.canvasRenderer->alpha;
                case SPRITE:
                    return cs.spriteRenderer->color.a;
                case MESH:
                    return cs.meshRenderer->GetMaterial().color.a;
                case IMAGE:
                    return cs.imageRenderer->color.a;
                case TEXT:
                    return cs.text->color.a;
            }
            return -1.0f;
        };
        auto red = [&](Kind k) {
            switch (k) {
                case SPRITE:
                    return cs.spriteRenderer->color.r;
                case MESH:
                    return cs.meshRenderer->GetMaterial().color.r;
                case IMAGE:
                    return cs.imageRenderer->color.r;
                case TEXT:
                    return cs.text->color.r;
                default:
                    return 1.0f;
            }
        };
        Tweener_Color::Color(&n, 0.1, Color{0, 1, 1, 1});
        Tweener_Color::Fade(&n, 0.1, 0.25);  // after the colour, which carries alpha 1
        n.Sequence();
        w.Run(0.3);
        for (Kind k : c.kinds) {
            EXPECT_FLOAT_EQ(alpha(k), k == c.fades ? 0.25f : 1.0f)
                << "fade, kind " << k << " of case " << &c - cases;
            EXPECT_FLOAT_EQ(red(k), k == c.colours ? 0.0f : 1.0f)
                << "colour, kind " << k << " of case " << &c - cases;
        }
    }
}
