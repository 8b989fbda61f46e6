#include "game/core/UICorlorController.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

namespace {
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? &list[size_t(i)] : nullptr;
}
}  // namespace

void UICorlorController::UpdateUIColor() {
    if (!controller || !controller->counter) return;
    int i = controller->counter->values.colorIndex;
    if (const Engine::Color* color = At(colors, i)) {
        if (menuMaterial) Material_Color::SetColor(menuMaterial, *color);
        if (fontMaterial) Material_Color::SetColor(fontMaterial, *color);
    }
    if (const SpriteRef* sprite = At(spTitles, i); sprite && imgTitle) Node_Misc::SetSprite(imgTitle, *sprite);
    if (const SpriteRef* sprite = At(spWheelBg, i); sprite && imgWheelBg) Node_Misc::SetSprite(imgWheelBg, *sprite);
    if (const SpriteRef* sprite = At(spWheel, i); sprite && imgWheel) Node_Misc::SetSprite(imgWheel, *sprite);
}

}  // namespace Korvo::Application
