#pragma once
// The entry and exit of the three unlock popups: the white flash that darkens, the turning rays,
// the item growing in, the title and the buttons rising. Elastic eases use amplitude 0, period 0.6.
#include <functional>
#include <initializer_list>

namespace Korvo {
class Node;
}

namespace Korvo::Application {
class StoreStudio;
}

namespace Korvo::Application::Popups {

class UnlockMotion {
public:
    struct Parts {
        Korvo::Node* background = nullptr;
        Korvo::Node* decoration = nullptr;
        Korvo::Node* picture = nullptr;  // the ball's or the plate's
        bool plate = false;
        Korvo::Node* title = nullptr;
    };
    // Everything in, with the close button from `closeY` and the extra button from `extraY`.
    static void Show(const Parts& parts, Korvo::Node* close, double closeY, Korvo::Node* extra = nullptr,
                     double extraY = 0);
    // Everything out; `done` runs 0.5 s later on `page`.
    static void Hide(Korvo::Node* page, const Parts& parts, std::initializer_list<Korvo::Node*> buttons,
                     std::function<void()> done);
    // The ball picture of `index` in the popup's studio slot, or the plate's still picture; true
    // when it set the studio to work, which the popup gives back with SetLive(false) on hiding.
    [[nodiscard]] static bool Picture(StoreStudio* studio, int slot, Korvo::Node* picture, bool plate,
                                      int index);
};

}  // namespace Korvo::Application::Popups
