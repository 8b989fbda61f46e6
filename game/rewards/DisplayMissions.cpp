#include "game/rewards/DisplayMissions.h"

#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayMissionsProgress.h"
#include "game/screens/Finish.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application {

namespace {
using M = Screens::ScreenMotion;
using Engine::Tween::Ease;
using Korvo::Entities::Button;
constexpr double kGrow = 0.6;
}  // namespace

void DisplayMissions::OnCreate() {
    Entity::OnCreate();
    skipping = false;
    Node_Size::SetSize(this, kWideWidth, kHeight);
    if (progress) progress->Create(true);
    ConMissions* missions = controller ? controller->controllers.mission : nullptr;
    if (texts.description) {
        texts.description->Create(true);
        texts.description->SetValue(missions ? missions->GetCurrentMissionDescription() : "");
    }
    if (texts.title) {
        texts.title->Create(true);
        texts.title->SetData({missions ? missions->GetCurrentMissionIndex() : 1, kLastMission});
    }
    const Mission* m = missions ? missions->GetCurrentMission() : nullptr;
    if (controller && controller->state == Controller::FINISH && m && m->values.attempts >= kSkipFromAttempt)
        OfferSkip();
}

void DisplayMissions::OfferSkip() {
    Tweener_Delay::Delay(this, 1);
    Tweener_Misc::Finish(this, [this] { MoveFinishButtons(kRoom); });
    M::OutElastic(Tweener_Size::Size(this, kGrow, kWideWidth, kWideHeight));
    Tweener_Misc::Finish(this, [this] {
        if (Button* skip = buttons.skip) {
            skip->Create(true);
            skip->StopTweens(false);
            Node_Color::SetFade(skip, 0);
            Node_Scale::SetScale(skip, 0);
            Node_Position::SetPosition(skip, 0, -160);
            skip->SetInteractions(true);
            Tweener_Delay::Delay(skip, 0.2);
            M::OutElastic(Tweener_Scale::Scale(skip, kGrow, 1));
            skip->Sequence();
            Tweener_Delay::Delay(skip, 0.2);
            M::OutElastic(Tweener_Color::Fade(skip, kGrow, 1));
            skip->Sequence();
        }
        if (controller && controller->counter && controller->counter->AutoShowRate())
            AdsManager::Instance().ShowAppRate();
    });
    Sequence();
}

void DisplayMissions::MoveFinishButtons(double dy) {
    Screens::Finish* finish = controller ? controller->screens.finish : nullptr;
    if (!finish) return;
    const Screens::Finish::Buttons& b = finish->buttons;
    for (Button* button :
         {b.restart, b.store, b.more, b.facebook, b.rate, b.video, b.share, b.unlock1, b.wheel}) {
        if (!button || !button->states.create) continue;
        M::OutElastic(Tweener_Move::MoveBy(button, kGrow, 0, dy));
        button->Sequence();
    }
}

void DisplayMissions::OnDestroy() {
    Entity::OnDestroy();
    // A watched video's skip holds even when the finish screen leaves before the panel's turn.
    if (skipping && controller && controller->controllers.mission)
        controller->controllers.mission->SkipMission();
    skipping = false;
    if (progress) progress->Destroy(true);
    if (buttons.skip) buttons.skip->Destroy(true);
}

void DisplayMissions::OnSkip() {
    if (skipping) return;
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    if (!process) {
        AfterVideo(false);
        return;
    }
    process->Show(
        Popups::Process::INCENTIVIZED, [this](bool watched) { AfterVideo(watched); }, "");
}

void DisplayMissions::AfterVideo(bool watched) {
    Button* skip = buttons.skip;
    if (!skip || !skip->states.create) return;
    if (!watched) {
        M::Shake(skip);
        return;
    }
    skipping = true;
    skip->SetInteractions(false);
    skip->StopTweens(false);
    Tweener_Delay::Delay(skip, 0.5);
    M::InElastic(Tweener_Scale::Scale(skip, 0.2, 0));
    Tweener_Misc::Finish(skip, [this, skip] {
        skip->Destroy(true);
        MoveFinishButtons(-kRoom);
        StopTweens(false);
        M::OutElastic(Tweener_Size::Size(this, kGrow, kWideWidth, kHeight));
        Sequence();
        M::OutElastic(Tweener_Move::Move(this, kGrow, 0, -kHeight, 0));
        Tweener_Misc::Finish(this, [this] { Replace(); });
        Sequence();
    });
    skip->Sequence();
}

void DisplayMissions::Replace() {
    Destroy(true);  // skips the mission
    // Back in with the next mission, unless the finish screen left meanwhile.
    Screens::Finish* finish = controller ? controller->screens.finish : nullptr;
    if (!finish || !finish->states.create || controller->state != Controller::FINISH) return;
    Create(true);
    M::OutElastic(Tweener_Move::Move(this, kGrow, 0, -60, 0));
    Sequence();
}

}  // namespace Korvo::Application
