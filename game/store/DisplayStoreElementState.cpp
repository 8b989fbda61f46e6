#include "game/store/DisplayStoreElementState.h"

#include "framework/pages/Text.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/Item.h"

namespace Korvo::Application::Entities {

int DisplayStoreElementState::Number(const Item& item, int completedMissions) {
    if (item.category == Item::Category::MISSION)
        return completedMissions < item.missions ? item.missions - completedMissions : item.price;
    if (item.category == Item::Category::VIDEO) return item.video;
    return -1;
}

void DisplayStoreElementState::Create(const Item& item) {
    Node::Create(true);
    if (!text) return;
    const int number = Number(item, DisplayStoreElement::CompletedMissions(controller));
    if (number >= 0) text->SetData({number});
}

}  // namespace Korvo::Application::Entities
