#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/ScreenStyle.h"
#include "game/screens/DisplayScore.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application::Scene {

using Engine::GameObject;
using S = ScreenStyle;

DisplayScore& BuildBestScore(GameObject& parent, Controller* controller, float width) {
    GameObject& o = S::Place(S::Object(parent, "Best"), {0.5f, 0.5f}, {0, 0}, {width, 110});
    auto& panel = o.AddComponent<DisplayScore>();
    panel.controller = controller;
    panel.autocreate = true;
    GameObject& icon = S::Place(S::Object(o, "Icon"), {0, 0.5f}, {55, 0}, {90, 90});
    S::Picture(icon, "icon_trophy");
    panel.icon = &icon.AddComponent<Korvo::Node>();
    panel.icon->autocreate = true;
    GameObject& best = S::Place(S::Object(o, "Text"), {0.5f, 0.5f}, {45, 0}, {width - 110, 100});
    panel.text = &S::TextNode(best, "Value", I18NManager::Instance().GetValue("BEST") + " ^1", 64);
    panel.text->autocreate = true;
    return panel;
}

}  // namespace Korvo::Application::Scene
