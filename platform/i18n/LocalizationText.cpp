#include "platform/i18n/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

void LocalizationText::Start() {
    if (auto* text = GetGameObject().GetComponent<Engine::UIText>())
        text->text.assign(I18NManager::Instance().Lookup(key));
}

}  // namespace Korvo::Application
