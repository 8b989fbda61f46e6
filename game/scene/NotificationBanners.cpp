#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "game/core/Controller.h"
#include "game/rewards/ConNotifications.h"
#include "game/rewards/Notification.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/ScreenStyle.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using S = ScreenStyle;

namespace {
// A banner hanging from the top edge; out of sight until it drops.
Popups::Notification& Banner(GameObject& canvas, Controller* controller, const char* name, const char* key,
                             const char* icon) {
    GameObject& o = S::Place(S::Object(canvas, name), {0.5f, 1}, {0, Popups::Notification::kUp}, {920, 200});
    S::Picture(o, "banner");  // takes no pointer: the run goes on under it
    if (icon) S::Icon(o, icon, 72, {-364, 10});
    GameObject& text = S::Place(S::Object(o, "Label"), {0.5f, 0.5f}, {70, 8}, {640, 110});
    S::Label(text, "Text", key, 62, S::kInk);
    auto& banner = o.AddComponent<Popups::Notification>();
    banner.controller = controller;
    return banner;
}
}  // namespace

ConNotifications& BuildNotifications(GameObject& canvas, Controller* controller) {
    GameObject& keeper = canvas.GetScene().CreateObject("Notifications", &canvas.GetTransform());
    auto& notifications = keeper.AddComponent<ConNotifications>();
    notifications.controller = controller;
    notifications.autocreate = true;
    // The banner's own picture carries the star; the others put their icon over it.
    notifications.score = &Banner(canvas, controller, "ScoreBanner", "NEW BEST SCORE!", nullptr);
    notifications.color = &Banner(canvas, controller, "ColorBanner", "NEW COLORS!", "star");
    notifications.mission = &Banner(canvas, controller, "MissionBanner", "MISSION COMPLETE!", "check");
    if (controller) controller->controllers.notifications = &notifications;
    return notifications;
}

}  // namespace Korvo::Application::Scene
