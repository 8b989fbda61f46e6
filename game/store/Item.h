#pragma once
// One store item, a ball or a plate: what the catalogue document says of it, then what the
// player's progress made of it. Its state and counters live under
// "store.element.<type>.<index>.state", ".missions" and ".video".
#include <cstdint>
#include <string>

#include "framework/utils/JsonFields.h"
#include "framework/utils/StorageKey.h"

namespace Korvo::Application {

class Controller;

class Item {
public:
    enum class Type : int32_t { NONE = 0, BALL = 1, PLATE = 2 };
    enum class State : int32_t { NONE = 0, NORMAL = 1, SELECTED = 2, LOCKED = 3 };
    enum class Category : int32_t { NONE = 0, SOCIAL = 1, CURRENCY = 2, FLAG = 3, VIDEO = 4, MISSION = 5 };
    enum class Action : int32_t {
        NONE = 0,
        RANDOM = 1,
        FACEBOOK = 2,
        INSTAGRAM = 3,
        TWITTER = 4,
        YOUTUBE = 5
    };

    State state = State::NONE;
    Action action = Action::NONE;
    Category category = Category::NONE;
    Type type = Type::NONE;
    int32_t index = 0;
    int32_t price = 0;
    int32_t missions = 0;
    int32_t video = 0;  // rewarded videos still to watch

    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    virtual ~Item() = default;

    // Any state may be set; SELECTED turns every other selected item of the type NORMAL.
    // Storage is flushed once, by the outermost call (`recursive` false).
    virtual void ChangeState(Controller* controller, State next, bool recursive);
    // The stored values replace the document's once a state was stored.
    virtual void Reset();
    virtual void Save(bool recursive);

    bool Owned() const { return state == State::NORMAL || state == State::SELECTED; }
    // "store.element.<type>.<index>." followed by `what`.
    StorageKey Key(const char* what) const;
};

KORVO_JSON_FIELDS(Item, state, action, category, type, index, price, missions, video)

}  // namespace Korvo::Application
