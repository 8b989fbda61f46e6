#include "game/store/Item.h"

#include "framework/utils/Storage.h"
#include "game/core/Controller.h"
#include "game/store/ConStore.h"

namespace Korvo::Application {

StorageKey Item::Key(const char* what) const {
    return StorageKey() << "store.element." << int(type) << "." << index << "." << what;
}

void Item::ChangeState(Controller* controller, State next, bool recursive) {
    state = next;
    if (next == State::SELECTED && controller && controller->controllers.store) {
        controller->controllers.store->ForEach([&](Item& other) {
            if (&other != this && other.type == type && other.state == State::SELECTED)
                other.ChangeState(controller, State::NORMAL, true);
        });
    }
    Save(recursive);
}

void Item::Reset() {
    const int stored = Storage::GetInt(Key("state"), 0);
    // 0 is never saved; a value past the last state is not ours and leaves the document's.
    if (stored < int(State::NORMAL) || stored > int(State::LOCKED)) return;
    state = State(stored);
    missions = Storage::GetInt(Key("missions"), 0);
    video = Storage::GetInt(Key("video"), 0);
}

void Item::Save(bool recursive) {
    Storage::SetInt(Key("state"), int(state));
    Storage::SetInt(Key("missions"), missions);
    Storage::SetInt(Key("video"), video);
    if (!recursive) Storage::Save();
}

}  // namespace Korvo::Application
