#pragma once
// The popup that presents a known item as it is unlocked: Show selects it at once and the
// action runs when the popup has closed.
#include "game/store/UnlockPopup.h"

namespace Korvo::Application::Popups {

class UnlockIndex : public UnlockPopup {
public:
    using UnlockPopup::Show;
    virtual void Show(int index, Item::Type type, Action action);
};

}  // namespace Korvo::Application::Popups
