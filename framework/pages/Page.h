#pragma once
// The show and hide protocol shared by screens and popups. A page that animates itself returns
// true from CustomShow / CustomHide and calls OnShow / OnHide when its animation ends.
#include <functional>

#include "framework/node/Node.h"

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Detail {

class Page : public Node {
public:
    using Action = std::function<void()>;

    void Show(Action action = nullptr);
    void Hide(Action action = nullptr);
    void Toggle(Action action = nullptr);

    virtual bool CustomShow() { return false; }
    virtual bool CustomHide() { return false; }
    // Run the pending callback once; overrides call these.
    virtual void OnShow();
    virtual void OnHide();

    // Shown and not on its way out: what a key may act on.
    bool IsSettled() const { return states.create && shown && !hiding; }

    Action showAction;
    Action hideAction;

    // The buttons a key presses on this page: its main button (space, enter, a pad's A), its
    // back button (escape, a pad's B) and its pause switch (P, a pad's Start).
    struct Keys {
        Entities::Button* main = nullptr;
        Entities::Button* back = nullptr;
        Entities::Button* pause = nullptr;
    };
    Keys keys;

protected:
    // Screens answer a redundant request at once; popups drop it.
    explicit Page(bool answersRedundantRequests) : answersRedundant(answersRedundantRequests) {}

private:
    bool answersRedundant;
    bool shown = false;
    bool hiding = false;
};

}  // namespace Korvo::Detail

namespace Korvo::Screens {

class Screen : public Detail::Page {
public:
    Screen() : Page(true) {}
};

}  // namespace Korvo::Screens

namespace Korvo::Popups {

class Popup : public Detail::Page {
public:
    Popup() : Page(false) {}
};

}  // namespace Korvo::Popups
