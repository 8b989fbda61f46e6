#include "game/rewards/ConNotifications.h"

#include <utility>

#include "game/rewards/Notification.h"

namespace Korvo::Application {

void ConNotifications::Show(Type type) {
    Hide([this, type] {
        switch (type) {
            case SCORE:
                current = score;
                break;
            case COLOR:
                current = color;
                break;
            case MISSION:
                current = mission;
                break;
            default:
                break;
        }
        if (current) current->Show();
    });
}

void ConNotifications::Hide(std::function<void()> action) {
    if (current && current->states.create) {
        current->Hide(std::move(action));
        return;
    }
    if (action) action();
}

}  // namespace Korvo::Application
