#include "game/store/UnlockNewBall.h"

#include <string>
#include <utility>

#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/Finish.h"
#include "game/store/ConStore.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockMotion.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Popups {

namespace {
constexpr double kCloseFrom = 200, kOfferFrom = 400;
}

void UnlockNewBall::Show(Item::Type t, Action action) {
    closeAction = std::move(action);
    checkCoin = false;
    ConStore* store = controller ? controller->controllers.store : nullptr;
    index = store ? store->GetRandomIndex(t, false) : 0;
    type = t;
    Open();
}

void UnlockNewBall::Show(Item::Type t, int i, Action action) {
    closeAction = std::move(action);
    type = t;
    checkCoin = true;
    index = i;
    Open();
}

void UnlockNewBall::Open() {
    Popup::Show();
    Korvo::Audio::Sound::Play(audio.action);
}

bool UnlockNewBall::CustomShow() {
    Create(true);
    const int coins = controller && controller->counter ? controller->counter->values.currency : 0;
    const bool coin = checkCoin && coins >= kPrice;
    Korvo::Entities::Button* offer = coin ? buttons.btnCoin : buttons.btnVideo;
    if (Korvo::Entities::Button* other = coin ? buttons.btnVideo : buttons.btnCoin) other->Destroy(true);
    if (studio && studioHeld) studio->SetLive(false);
    studioHeld = UnlockMotion::Picture(studio, slot, element1, false, index);
    UnlockMotion::Show({background, decoration, element1, false, texts.title1}, buttons.close, kCloseFrom, offer,
                       kOfferFrom);
    return false;
}

bool UnlockNewBall::CustomHide() {
    UnlockMotion::Hide(this, {background, decoration, element1, false, texts.title1},
                       {buttons.close, buttons.btnVideo, buttons.btnCoin}, [this] {
                           OnHide();
                           Destroy(true);
                       });
    return true;
}

void UnlockNewBall::OnShow() { Popup::OnShow(); }

void UnlockNewBall::OnHide() {
    Popup::OnHide();
    for (Korvo::Entities::Button* b : {buttons.close, buttons.btnVideo, buttons.btnCoin})
        if (b) b->Destroy(true);
    if (studio) studio->Spin(slot, false);
    if (studio && studioHeld) studio->SetLive(false);
    studioHeld = false;
    if (controller && controller->state == Controller::FINISH && controller->screens.finish)
        controller->screens.finish->OnUpdateData();
}

void UnlockNewBall::OnClose() { Hide(std::move(closeAction)); }

void UnlockNewBall::OnCoin() {
    BcData* counter = controller ? controller->counter : nullptr;
    if (!counter || counter->values.currency < kPrice) return;
    counter->OnCurrency(-kPrice);
    counter->Save();
    AdsManager::Instance().AfEvent(AdsManager::NEWBALL_COIN, std::to_string(index));
    Take();
}

void UnlockNewBall::OnVideo() {
    AdsManager::Instance().ShowRewardedVideo([this](bool watched) {
        if (!watched) return;
        if (controller && controller->counter) controller->counter->values.needShowIntAd = false;
        AdsManager::Instance().AfEvent(AdsManager::NEWBALL_VIDEO, std::to_string(index));
        Take();
    });
}

void UnlockNewBall::Take() {
    // Further taps while the ball is presented change nothing.
    for (Korvo::Entities::Button* b : {buttons.btnVideo, buttons.btnCoin})
        if (b) b->SetInteractions(false);
    auto selectAndClose = [this] {
        ConStore* store = controller ? controller->controllers.store : nullptr;
        if (Item* item = store ? store->GetItemByIndex(type, index) : nullptr)
            item->ChangeState(controller, Item::State::SELECTED, false);
        OnClose();
    };
    if (UnlockIndex* unlock = controller ? controller->popups.unlock.index : nullptr)
        unlock->Show(index, type, selectAndClose);
    else
        selectAndClose();
}

}  // namespace Korvo::Application::Popups
