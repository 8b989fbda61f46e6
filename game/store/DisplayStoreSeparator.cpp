#include "game/store/DisplayStoreSeparator.h"

#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/store/ConStore.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application::Entities {

const char* DisplayStoreSeparator::Name(Item::Category c) {
    switch (c) {
        case Item::Category::SOCIAL:
            return "SOCIAL BALLS";
        case Item::Category::CURRENCY:
            return "CURRENCY BALLS";
        case Item::Category::FLAG:
            return "FLAG BALLS";
        case Item::Category::VIDEO:
            return "VIDEO BALLS";
        case Item::Category::MISSION:
            return "CHALLENGE BALLS";
        default:
            return nullptr;
    }
}

void DisplayStoreSeparator::SetType(Item::Type value) {
    type = value;
}
void DisplayStoreSeparator::SetCategory(Item::Category value) {
    category = value;
}

void DisplayStoreSeparator::OnUpdateData() {
    if (const char* key = Name(category); key && texts.name)
        texts.name->SetValue(I18NManager::Instance().GetValue(key));
    ConStore* store = controller ? controller->controllers.store : nullptr;
    if (!store || !texts.count) return;
    texts.count->SetData({store->GetItemsCount(type, category, true), store->GetItemsCount(type, category)});
}

}  // namespace Korvo::Application::Entities
