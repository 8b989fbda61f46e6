#pragma once
// Owns one banner per kind of good news and keeps at most one on screen: a new request sends
// the current banner up first.
#include <cstdint>
#include <functional>

#include "game/core/Entity.h"

namespace Korvo::Application {

namespace Popups {
class Notification;
}

class ConNotifications : public Entity {
public:
    enum Type : int32_t { NONE = 0, SCORE = 1, COLOR = 2, MISSION = 3 };

    Popups::Notification* score = nullptr;
    Popups::Notification* color = nullptr;
    Popups::Notification* mission = nullptr;
    Popups::Notification* current = nullptr;  // the banner shown last

    virtual void Show(Type type);
    // Takes the current banner down, then runs `action` (at once when none is up).
    virtual void Hide(std::function<void()> action);
};

}  // namespace Korvo::Application
