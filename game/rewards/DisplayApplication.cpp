#include "game/rewards/DisplayApplication.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/rewards/ConApplications.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application {

void DisplayApplication::OnStart() {
    Button::OnStart();
    buttonSprites = {};
}

void DisplayApplication::OnCreate() {
    Button::OnCreate();
    Pick();
}

void DisplayApplication::OnEnable() {
    Button::OnEnable();
    if (states.create) Pick();
}

void DisplayApplication::Pick() {
    ConApplications* list = controller ? controller->controllers.applications : nullptr;
    const ConApplications::Structure::Application* app = list ? list->GetApplication() : nullptr;
    if (!app) {
        // Nothing to advertise: no tile (hidden and deaf rather than switched off, as this
        // may run while the page switches it on).
        id.clear();
        name.clear();
        bundle.clear();
        Node_Color::SetFade(this, 0);
        SetInteractions(false);
        return;
    }
    Node_Color::SetFade(this, 1);
    SetInteractions(true);
    id = app->id;
    name = app->name;
    bundle = app->bundle;
    if (text) text->SetData({std::string_view(name)});
    // A missing icon leaves the picture empty; the name still shows.
    if (icon) Node_Misc::SetSprite(icon, bundle);
}

void DisplayApplication::OnPointerClick() {
    Button::OnPointerClick();
    if (!id.empty()) AdsManager::Instance().OpenApplication(id, bundle);
}

}  // namespace Korvo::Application
