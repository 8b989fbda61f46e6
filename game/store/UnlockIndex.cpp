#include "game/store/UnlockIndex.h"

#include <utility>

namespace Korvo::Application::Popups {

void UnlockIndex::Show(int i, Item::Type t, Action action) {
    index = i;
    type = t;
    Present(std::move(action));
}

}  // namespace Korvo::Application::Popups
