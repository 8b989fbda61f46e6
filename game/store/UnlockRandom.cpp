#include "game/store/UnlockRandom.h"

#include <utility>

#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/Finish.h"
#include "game/store/ConStore.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockMotion.h"

namespace Korvo::Application::Popups {

namespace {
constexpr double kCloseFrom = 300;
}

void UnlockRandom::Show(Item::Type t, Action action, bool currency) {
    closeAction = std::move(action);
    type = t;
    ConStore* store = controller ? controller->controllers.store : nullptr;
    index = store ? store->GetRandomIndex(type, false) : 0;
    Item* item = store ? store->GetItemByIndex(type, index) : nullptr;
    if (item) item->ChangeState(controller, Item::State::SELECTED, false);
    // The balance is the caller's to check.
    if (item && currency && controller->counter) {
        controller->counter->OnCurrency(-item->price);
        controller->counter->Save();
    }
    Popup::Show();
    Korvo::Audio::Sound::Play(audio.action);
}

bool UnlockRandom::CustomShow() {
    Create(true);
    const bool plate = type == Item::Type::PLATE;
    Korvo::Node* picture = plate ? element2 : element1;
    if (Korvo::Node* other = plate ? element1 : element2) other->Destroy(true);
    if (Korvo::Node* other = plate ? texts.title1 : texts.title2) other->Destroy(true);
    UnlockMotion::Picture(studio, slot, picture, plate, index);
    UnlockMotion::Show({background, decoration, picture, plate, plate ? texts.title2 : texts.title1}, buttons.close,
                       kCloseFrom);
    return false;
}

bool UnlockRandom::CustomHide() {
    const bool plate = type == Item::Type::PLATE;
    UnlockMotion::Hide(this, {background, decoration, plate ? element2 : element1, plate, plate ? texts.title2 : texts.title1},
                       {buttons.close}, [this] {
                           OnHide();
                           Destroy(true);
                       });
    return true;
}

void UnlockRandom::OnShow() { Popup::OnShow(); }

void UnlockRandom::OnHide() {
    Popup::OnHide();
    if (buttons.close) buttons.close->Destroy(true);
    if (studio) studio->Spin(slot, false);
    if (controller && controller->state == Controller::FINISH && controller->screens.finish)
        controller->screens.finish->OnUpdateData();
}

void UnlockRandom::OnClose() { Hide(std::move(closeAction)); }

}  // namespace Korvo::Application::Popups
