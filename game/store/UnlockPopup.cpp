#include "game/store/UnlockPopup.h"

#include <utility>

#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/screens/Finish.h"
#include "game/store/ConStore.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockMotion.h"

namespace Korvo::Application::Popups {

void UnlockPopup::Present(Action action) {
    ConStore* store = controller ? controller->controllers.store : nullptr;
    if (Item* item = store ? store->GetItemByIndex(type, index) : nullptr)
        item->ChangeState(controller, Item::State::SELECTED, false);
    Open(std::move(action));
}

void UnlockPopup::Open(Action action) {
    closeAction = std::move(action);
    Popup::Show();
    Korvo::Audio::Sound::Play(audio.action);
}

bool UnlockPopup::CustomShow() {
    Create(true);
    const bool plate = type == Item::Type::PLATE;
    Korvo::Node* picture = plate ? element2 : element1;
    if (Korvo::Node* other = plate ? element1 : element2) other->Destroy(true);
    if (Korvo::Node* other = plate ? texts.title1 : texts.title2) other->Destroy(true);
    Korvo::Node* offer = Offer();
    if (studio && studioHeld) studio->SetLive(false);
    studioHeld = UnlockMotion::Picture(studio, slot, picture, plate, index);
    UnlockMotion::Show({background, decoration, picture, plate, plate ? texts.title2 : texts.title1},
                       buttons.close, closeFrom, offer, offerFrom);
    return false;
}

bool UnlockPopup::CustomHide() {
    const bool plate = type == Item::Type::PLATE;
    UnlockMotion::Hide(
        this,
        {background, decoration, plate ? element2 : element1, plate, plate ? texts.title2 : texts.title1},
        {buttons.close, buttons.btnVideo, buttons.btnCoin}, [this] {
            OnHide();
            Destroy(true);
        });
    return true;
}

void UnlockPopup::OnShow() {
    Popup::OnShow();
}

void UnlockPopup::OnHide() {
    Popup::OnHide();
    for (Korvo::Entities::Button* b : {buttons.close, buttons.btnVideo, buttons.btnCoin})
        if (b) b->Destroy(true);
    if (studio) studio->Spin(slot, false);
    if (studio && studioHeld) studio->SetLive(false);
    studioHeld = false;
    if (controller && controller->state == Controller::FINISH && controller->screens.finish)
        controller->screens.finish->OnUpdateData();
}

void UnlockPopup::OnClose() {
    Hide(std::move(closeAction));
}

}  // namespace Korvo::Application::Popups
