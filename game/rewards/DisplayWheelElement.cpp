#include "game/rewards/DisplayWheelElement.h"

#include "game/core/Controller.h"
#include "game/store/ConStore.h"

namespace Korvo::Application {

namespace {
void Remove(Korvo::Node* picture) {
    if (picture) picture->Destroy(true);
}
void Put(Korvo::Node* picture) {
    if (picture) picture->Create(true);
}
}  // namespace

void DisplayWheelElement::OnCreate() {
    Entity::OnCreate();
    UpdateStates();
}

void DisplayWheelElement::OnDestroy() {
    Entity::OnDestroy();
}

void DisplayWheelElement::UpdateStates() {
    Remove(pictures.currency);
    Remove(pictures.plate);
    Remove(pictures.ball);
    ConStore* store = controller ? controller->controllers.store : nullptr;
    auto winnable = [store](Item::Type t) { return store && store->GetCurrencyItemsCount(t, false) > 0; };
    // Nothing left to win (or no store to win it from): the segment pays its coins from now on.
    if ((type == DisplayWheel::BALL && !winnable(Item::Type::BALL)) ||
        (type == DisplayWheel::PLATE && !winnable(Item::Type::PLATE)))
        type = DisplayWheel::CURRENCY;
    switch (type) {
        case DisplayWheel::CURRENCY:
            Put(pictures.currency);
            break;
        case DisplayWheel::BALL:
            Put(pictures.ball);
            break;
        case DisplayWheel::PLATE:
            Put(pictures.plate);
            break;
        case DisplayWheel::NONE:
            break;
    }
}

}  // namespace Korvo::Application
