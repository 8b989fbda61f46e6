#pragma once
// One class-wide on/off switch kept in the persistent store: read the first time it is asked
// for, stored and saved at every change.
#include <string_view>

namespace Korvo::Audio::Detail {

class Switch {
public:
    constexpr Switch(std::string_view storeKey, int fallback) : key(storeKey), absent(fallback) {}

    int Get();
    // Stores `value` under the key and saves the store.
    void Set(int value);
    // The next Get reads the store again.
    void Forget() { loaded = false; }

private:
    std::string_view key;
    int absent;
    int value = 0;
    bool loaded = false;
};

}  // namespace Korvo::Audio::Detail
