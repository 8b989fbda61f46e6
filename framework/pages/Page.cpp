#include "framework/pages/Page.h"

#include <utility>

namespace Korvo::Detail {

void Page::Show(Action action) {
    if (states.create) {
        if (answersRedundant && action) action();
        return;
    }
    showAction = std::move(action);
    if (!CustomShow()) {
        Create(true);
        OnShow();
    }
}

void Page::Hide(Action action) {
    if (!states.create) {
        if (answersRedundant && action) action();
        return;
    }
    hideAction = std::move(action);
    if (!CustomHide()) {
        Destroy(true);
        OnHide();
    }
}

void Page::Toggle(Action action) {
    if (states.create)
        Hide(std::move(action));
    else
        Show(std::move(action));
}

void Page::OnShow() {
    // Taken out first: the callback may show or hide pages again.
    Action action = std::move(showAction);
    showAction = nullptr;
    if (action) action();
}

void Page::OnHide() {
    Action action = std::move(hideAction);
    hideAction = nullptr;
    if (action) action();
}

}  // namespace Korvo::Detail
