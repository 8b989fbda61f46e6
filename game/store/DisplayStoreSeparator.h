#pragma once
// The heading over a category of store cards: its name and how many of its items are owned.
#include "game/core/Entity.h"
#include "game/store/Item.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application::Entities {

class DisplayStoreSeparator : public Entity {
public:
    struct Texts {
        Korvo::Entities::Text* name = nullptr;
        Korvo::Entities::Text* count = nullptr;  // "owned/all"
    };

    Texts texts;
    Item::Category category = Item::Category::NONE;
    Item::Type type = Item::Type::NONE;

    virtual void OnUpdateData();
    virtual void SetType(Item::Type value);
    virtual void SetCategory(Item::Category value);
    // The heading's key for a category; null for those that keep the layout's name.
    static const char* Name(Item::Category category);
};

}  // namespace Korvo::Application::Entities
