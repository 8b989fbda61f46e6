#include "engine/core/ScopedObjects.h"

namespace Engine {

ScopedObjects::~ScopedObjects() {
    // Last made first: a later singleton may lean on an earlier one while it goes.
    while (!entries.empty()) {
        Entry e = entries.back();
        entries.pop_back();
        e.destroy(e.object);
    }
}

}  // namespace Engine
