#include "framework/audio/Switch.h"

#include "engine/core/Services.h"
#include "framework/utils/Storage.h"

namespace Korvo::Audio::Detail {

int Switch::Get() {
    if (loaded) return value;
    // Before a store is installed the default holds, without being kept: the player's choice
    // is read once the store is there.
    if (!Engine::Services::Current().store) return absent;
    value = Storage::GetInt(key, absent);
    loaded = true;
    return value;
}

void Switch::Set(int next) {
    value = next;
    loaded = true;
    if (!Engine::Services::Current().store) return;
    Storage::SetInt(key, next);
    Storage::Save();
}

}  // namespace Korvo::Audio::Detail
