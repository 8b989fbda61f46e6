#include "game/store/UnlockNewBall.h"

#include <string>
#include <utility>

#include "framework/pages/Button.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/store/ConStore.h"
#include "game/store/UnlockIndex.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Popups {

UnlockNewBall::UnlockNewBall() {
    closeFrom = 200;
    offerFrom = 400;
}

void UnlockNewBall::Show(Item::Type t, Action action) {
    checkCoin = false;
    ConStore* store = controller ? controller->controllers.store : nullptr;
    index = store ? store->GetRandomIndex(t, false) : 0;
    type = t;
    Open(std::move(action));
}

void UnlockNewBall::Show(Item::Type t, int i, Action action) {
    type = t;
    checkCoin = true;
    index = i;
    Open(std::move(action));
}

Korvo::Node* UnlockNewBall::Offer() {
    const int coins = controller && controller->counter ? controller->counter->values.currency : 0;
    const bool coin = checkCoin && coins >= kPrice;
    if (Korvo::Entities::Button* other = coin ? buttons.btnVideo : buttons.btnCoin) other->Destroy(true);
    return coin ? buttons.btnCoin : buttons.btnVideo;
}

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
