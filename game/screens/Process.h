#pragma once
// The one door for every rewarded video and outside service: the caller names what it wants and
// is told, once, whether it was granted. Also a popup (dimmed background, spinner) that no flow
// shows; a video is requested with nothing on screen.
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/screens/Popup.h"

namespace Korvo::Application::Popups {

class Process : public Popup {
public:
    enum Type : int32_t {
        NONE = 0,
        PROMOTION = 1,
        SERVICES = 2,
        INCENTIVIZED = 3,
        SHARE = 4,
    };
    using Result = std::function<void(bool)>;

    Korvo::Node* background = nullptr;  // the dimming layer
    Korvo::Node* decoration = nullptr;  // the spinner

    // INCENTIVIZED with a video ready answers later, from the video's report; every other
    // request answers false before returning. NONE (or an unknown type) never answers.
    // `parameter` is unused; callers pass "".
    void Show(Type type, Result action, std::string_view parameter);
    // After `wait` seconds, the popup's own hide; `action` runs once it has hidden (never
    // when the popup is not shown).
    void Hide(double wait, Action action);
    using Popup::Hide;
    using Popup::Show;

    bool CustomShow() override;
    bool CustomHide() override;
};

}  // namespace Korvo::Application::Popups
