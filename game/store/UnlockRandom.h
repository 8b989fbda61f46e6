#pragma once
// The popup that picks a random item still to be won (or an owned one once all are), selects it,
// charges its price when asked, and presents it; the action runs when the popup has closed.
#include "game/store/UnlockPopup.h"

namespace Korvo::Application::Popups {

class UnlockRandom : public UnlockPopup {
public:
    using UnlockPopup::Show;
    // With `currency`, the item's price is spent; the balance is the caller's concern.
    virtual void Show(Item::Type type, Action action, bool currency);
    // The same for an item chosen beforehand (an offer that showed its price).
    void ShowItem(Item::Type type, int index, Action action, bool currency);
};

}  // namespace Korvo::Application::Popups
