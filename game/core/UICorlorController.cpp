#include "game/core/UICorlorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/helpers/NodeColor.h"
#include "framework/node/Node.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"

namespace Korvo::Application {

namespace {
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? &list[size_t(i)] : nullptr;
}

// The picture only: the authored size stays, so a scheme's picture never moves the layout.
void Show(Korvo::Node* node, const std::vector<UICorlorController::SpriteRef>& sprites, int i) {
    const UICorlorController::SpriteRef* sprite = At(sprites, i);
    if (!node || !sprite) return;
    // Asked of the object: a page never shown yet has not gathered its components.
    if (auto* image = node->GetGameObject().GetComponent<Engine::Image>()) image->sprite = *sprite;
}
}  // namespace

void UICorlorController::UpdateUIColor() {
    if (!controller || !controller->counter) return;
    int i = controller->counter->values.colorIndex;
    if (const Engine::Color* color = At(colors, i)) {
        if (menuMaterial) Material_Color::SetColor(menuMaterial.get(), *color);
        if (fontMaterial) Material_Color::SetColor(fontMaterial.get(), *color);
    }
    Show(imgTitle, spTitles, i);
    Show(imgWheelBg, spWheelBg, i);
    Show(imgWheel, spWheel, i);
}

UICorlorController* UICorlorController::Of(Controller* controller) {
    return controller && controller->environment ? controller->environment->uiColorController : nullptr;
}

void UICorlorController::Take(Engine::Image& image) const {
    image.material = menuMaterial;
}

void UICorlorController::Take(Engine::UIText& text) const {
    text.material = fontMaterial;
}

void UICorlorController::Take(Engine::GameObject& object) const {
    if (auto* image = object.GetComponent<Engine::Image>()) Take(*image);
    if (auto* text = object.GetComponent<Engine::UIText>()) Take(*text);
}

}  // namespace Korvo::Application
