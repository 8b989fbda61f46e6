#include "game/store/UnlockRandom.h"

#include <utility>

#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/store/ConStore.h"

namespace Korvo::Application::Popups {

void UnlockRandom::Show(Item::Type t, Action action, bool currency) {
    ConStore* store = controller ? controller->controllers.store : nullptr;
    ShowItem(t, store ? store->GetRandomIndex(t, false) : 0, std::move(action), currency);
}

void UnlockRandom::ShowItem(Item::Type t, int chosen, Action action, bool currency) {
    type = t;
    ConStore* store = controller ? controller->controllers.store : nullptr;
    index = chosen;
    Item* item = store ? store->GetItemByIndex(type, index) : nullptr;
    if (item && currency && controller->counter) {
        controller->counter->OnCurrency(-item->price);
        controller->counter->Save();
    }
    Present(std::move(action));
}

}  // namespace Korvo::Application::Popups
