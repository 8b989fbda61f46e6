#pragma once
// One badge of a store card; its text takes a number for mission and video items.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class Item;

namespace Entities {

class DisplayStoreElementState : public Entity {
public:
    Korvo::Entities::Text* text = nullptr;

    using Node::Create;
    // Shows the badge with the number the item needs: missions still to complete (then the
    // price), videos still to watch; other badges keep their own content.
    virtual void Create(const Item& item);
    // The number Create shows; -1 for none.
    static int Number(const Item& item, int completedMissions);
};

}  // namespace Entities
}  // namespace Korvo::Application
