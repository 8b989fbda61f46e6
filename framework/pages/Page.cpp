#include "framework/pages/Page.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "framework/utils/Trace.h"

namespace Korvo::Detail {

void Page::Show(Action action) {
    if (states.create) {
        if (answersRedundant && action) action();
        return;
    }
    showAction = std::move(action);
    shown = false;
    hiding = false;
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
    hiding = true;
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
    Trace::Write(answersRedundant ? "screen.shown" : "popup.shown", {{"name", GetGameObject().GetName()}});
    shown = true;
    // Taken out first: the callback may show or hide pages again.
    Action action = std::move(showAction);
    showAction = nullptr;
    if (action) action();
}

void Page::OnHide() {
    Trace::Write(answersRedundant ? "screen.hidden" : "popup.hidden", {{"name", GetGameObject().GetName()}});
    shown = false;
    hiding = false;
    Action action = std::move(hideAction);
    hideAction = nullptr;
    if (action) action();
}

}  // namespace Korvo::Detail
