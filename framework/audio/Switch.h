#pragma once
// One on/off switch kept in the persistent store: read the first time it is asked for, stored
// and saved at every change. Each lives in the service scope's ScopedObjects.
#include <string_view>

namespace Korvo::Audio::Detail {

class Switch {
public:
    Switch(std::string_view storeKey, int fallback) : key(storeKey), absent(fallback) {}

    int Get();
    // Stores `value` under the key and saves the store.
    void Set(int value);

private:
    std::string_view key;
    int absent;
    int value = 0;
    bool loaded = false;
};

}  // namespace Korvo::Audio::Detail
