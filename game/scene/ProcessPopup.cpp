#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "game/core/Controller.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/Process.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using S = ScreenStyle;
namespace T = Tuning::Screens;

Popups::Process& BuildProcessPopup(GameObject& canvas, Controller* controller) {
    auto& process = S::Page<Popups::Process>(canvas, "Process", controller);
    GameObject& page = process.GetGameObject();

    // The veil takes the pointer while the popup is up.
    GameObject& veil = S::Veil(page, "Background", T::processVeil).GetGameObject();
    process.background = &S::Group(veil);
    S::Label(S::Place(S::Object(veil, "Loading"), {0.5f, 0.5f}, {0, -170}, {700, 90}), "Text", "LOADING", 56,
             Color::White(), true);

    GameObject& spinner = S::Sprite(page, "Decoration", "spinner", {160, 160});
    process.decoration = &spinner.AddComponent<Korvo::Node>();
    return process;
}

}  // namespace Korvo::Application::Scene
