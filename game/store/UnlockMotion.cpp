#include "game/store/UnlockMotion.h"

#include <string>
#include <utility>

#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "framework/pages/Button.h"
#include "game/screens/ScreenMotion.h"
#include "game/store/StoreStudio.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;
using Engine::Tween::Ease;
using Engine::Tween::LoopType;

// The picture is an interface image, so it grows to its own size where a 3D node would grow
// to 300 interface units.
constexpr double kPictureScale = 1;

void Enter(Korvo::Node* button, double y) {
    if (!button) return;
    button->StopTweens(false);
    button->Create(true);
    Node_Color::SetFade(button, 0);
    Node_Scale::SetScale(button, 1);
    Node_Position::SetPosition(button, 0, y);
    if (auto* b = dynamic_cast<Korvo::Entities::Button*>(button)) b->SetInteractions(true);
    Tweener_Delay::Delay(button, 1);
    M::OutElastic(Tweener_Color::Fade(button, 0.6, 1));
    button->Sequence();
    Tweener_Delay::Delay(button, 1);
    M::OutElastic(Tweener_Move::MoveBy(button, 0.6, 0, 200));
    button->Sequence();
}
}  // namespace

bool UnlockMotion::Picture(StoreStudio* studio, int slot, Korvo::Node* picture, bool plate, int index) {
    if (!picture) return false;
    if (plate) {
        StoreStudio::Paint(picture, "UI/plate_" + std::to_string(index));
        return false;
    }
    if (!studio || slot < 0) return false;
    studio->SetBall(slot, index);
    studio->Spin(slot, true);
    studio->SetLive(true);
    return true;
}

void UnlockMotion::Show(const Parts& p, Korvo::Node* close, double closeY, Korvo::Node* extra,
                        double extraY) {
    if (Korvo::Node* picture = p.picture) {
        picture->StopTweens(false);
        picture->Create(true);
        Node_Color::SetFade(picture, 0);
        Node_Scale::SetScale(picture, 0);
        Tweener_Delay::Delay(picture, 0.2);
        M::OutElastic(Tweener_Scale::Scale(picture, 0.6, kPictureScale));
        picture->Sequence();
        Tweener_Delay::Delay(picture, 0.2);
        M::OutElastic(Tweener_Color::Fade(picture, 0.6, 1));
        picture->Sequence();
        if (p.plate) {
            // The plate rocks from one side to the other without end.
            Node_Rotation::SetRotation(picture, Engine::Vector3{0, 0, 8});
            Tweener_Rotate::Rotate(picture, 3, -8).SetEase(Ease::InOutSine);
            Tweener_Rotate::Rotate(picture, 3, 8).SetEase(Ease::InOutSine);
            Tweener_Misc::Loops(picture, LoopType::Restart);
            picture->Sequence();
        }
    }
    if (Korvo::Node* title = p.title) {
        title->StopTweens(false);
        title->Create(true);
        Node_Color::SetFade(title, 0);
        Node_Position::SetPosition(title, 0, -300);
        M::OutElastic(Tweener_Move::MoveBy(title, 0.6, 0, -200));
        title->Sequence();
        M::OutElastic(Tweener_Color::Fade(title, 0.6, 1));
        title->Sequence();
    }
    if (Korvo::Node* back = p.background) {
        back->StopTweens(false);
        back->Create(true);
        Node_Color::SetColor(back, 1, 1, 1, 1);
        Tweener_Delay::Delay(back, 0.05);
        Tweener_Color::Color(back, 0.3, 0.12, 0.12, 0.12, 1);
        back->Sequence();
    }
    if (Korvo::Node* rays = p.decoration) {
        rays->StopTweens(false);
        rays->Create(true);
        Node_Color::SetFade(rays, 0);
        Node_Scale::SetScale(rays, 0);
        Node_Rotation::SetRotation(rays, 0.0);
        Tweener_Delay::Delay(rays, 0.3);
        M::OutElastic(Tweener_Color::Fade(rays, 0.6, 0.4));
        rays->Sequence();
        Tweener_Delay::Delay(rays, 0.3);
        M::OutElastic(Tweener_Scale::Scale(rays, 0.6, 1));
        rays->Sequence();
        Tweener_Rotate::RotateBy(rays, 1, 10).SetEase(Ease::Linear);
        Tweener_Misc::Loops(rays, LoopType::Incremental);
        rays->Sequence();
    }
    Enter(close, closeY);
    Enter(extra, extraY);
}

void UnlockMotion::Hide(Korvo::Node* page, const Parts& p, std::initializer_list<Korvo::Node*> buttons,
                        std::function<void()> done) {
    if (Korvo::Node* back = p.background) {
        Tweener_Delay::Delay(back, 0.3);
        M::InElastic(Tweener_Color::Fade(back, 0.2, 0));
        back->Sequence();
    }
    if (Korvo::Node* rays = p.decoration) {
        rays->StopTweens(false);
        M::InElastic(Tweener_Color::Fade(rays, 0.2, 0));
        rays->Sequence();
    }
    if (Korvo::Node* title = p.title) {
        title->StopTweens(false);
        M::InElastic(Tweener_Move::MoveBy(title, 0.2, 0, 100));
        title->Sequence();
        M::InElastic(Tweener_Color::Fade(title, 0.2, 0));
        title->Sequence();
    }
    if (Korvo::Node* picture = p.picture) {
        picture->StopTweens(false);
        Tweener_Delay::Delay(picture, 0.2);
        M::InElastic(Tweener_Color::Fade(picture, 0.2, 0));
        picture->Sequence();
        Tweener_Delay::Delay(picture, 0.2);
        M::InElastic(Tweener_Scale::Scale(picture, 0.2, 0));
        picture->Sequence();
    }
    for (Korvo::Node* b : buttons)
        if (b && b->states.create) M::Retire(b);
    if (!page) return;
    Tweener_Delay::Delay(page, 0.5);
    Tweener_Misc::Finish(page, [done = std::move(done)] {
        if (done) done();
    });
    page->Sequence();
}

}  // namespace Korvo::Application::Popups
